// The UI model: layout against the reference canvas, hit testing, pointer routing, clicks, input.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"
#include "platform/components.h"
#include "platform/fields.h"
#include "platform/runtime.h"

namespace dv {

// Found by argument-dependent look-up, so it must not sit in the unnamed namespace.
static void PrintTo(const Vec2& v, std::ostream* os) { *os << '(' << v.x << ", " << v.y << ')'; }

namespace {

using engine::Binding;
using engine::ButtonComponent;
using engine::CanvasComponent;
using engine::ComponentKind;
using engine::Engine;
using engine::ImageComponent;
using engine::InputFieldComponent;
using engine::PointerEventsComponent;
using engine::RectComponent;
using engine::TextComponent;
using engine::uiPart;
using engine::UiSystem;
using engine::World;

// Writes down the pointer hooks it hears and the actions bindings call on it.
class UiProbe : public SceneScript {
 public:
  // One list in call order, shared by hooks and bound actions, so a test can check how the two
  // interleave as well as what was called.
  std::vector<std::string> heard;
  // Overwritten by each drag move, so it holds only the latest delta.
  Vec2 lastDelta;

  void onPress(const Pointer&) override { heard.push_back("press"); }
  void onRelease(const Pointer&) override { heard.push_back("release"); }
  void onDragBegin(const Pointer&) override { heard.push_back("dragBegin"); }
  void onDragMove(const Pointer& p) override {
    heard.push_back("drag");
    lastDelta = p.delta;
  }
  void mark(int i) { heard.push_back("mark" + std::to_string(i)); }
  void edited() { heard.push_back("edited " + object().inputField().text()); }
  static void describe(Describe<UiProbe>& d) {
    // Bindings reach these methods by name: "Mark3" runs mark(3), which records "mark3". The tests
    // bind Mark1 to Mark4.
    d.actionFamily("Mark", "", 4, &UiProbe::mark).action("Edited", &UiProbe::edited);
  }
};
DV_SCRIPT(UiProbe);

using Heard = std::vector<std::string>;

// Gives each test a new engine with one root canvas already in it. A test builds its elements with
// the helpers, calls world.startScene() itself, then drives ui directly with pointer, key and
// screen size calls and compares what the probes heard or where the rects ended up.
class UiTest : public ::testing::Test {
 protected:
  UiTest() { add<CanvasComponent>(canvas); }

  template <class C>
  C& add(SceneObject o) {
    // The cast holds because the component handed over is a C. Tests keep the returned reference
    // and change its fields after the scene has started, as the layout cases do.
    return static_cast<C&>(world.addComponent(o, std::make_unique<C>()));
  }
  // An element with an image, placed by its top-left corner in its parent's rect.
  SceneObject element(const char* name, Vec2 min, Vec2 size, SceneObject parent = {}) {
    // A default SceneObject tests false, so leaving out the parent puts the element directly under
    // the fixture's canvas.
    SceneObject o = world.create(name, parent ? parent : canvas);
    auto& r = add<RectComponent>(o);
    // With anchors and pivot all at zero, position and size read as a plain box with y running
    // down: {100, 100} with {400, 200} covers x 100 to 500 and y 100 to 300 of the parent.
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.anchoredPosition = min;
    r.size = size;
    // The image is what the pointer can hit. A bare canvas is not a target, so a point outside all
    // elements finds nothing.
    add<ImageComponent>(o);
    return o;
  }
  UiProbe& probe(SceneObject o) {
    return static_cast<UiProbe&>(world.addScript(o, std::make_unique<UiProbe>(), "UiProbe"));
  }
  // The binding finds its method by script and action name, so the target needs a probe: mark(a,
  // 3) names "Mark3" on a.
  static Binding mark(SceneObject target, int i) {
    return {target, "UiProbe", "Mark" + std::to_string(i)};
  }
  // Sends no move between the two events, so no drag begins; the position given to pointerUp alone
  // decides what the release is over.
  void tap(Vec2 down, Vec2 up) {
    ui.pointerDown(down, 0);
    ui.pointerUp(up, 0);
  }

  // Members are built in declaration order: world and ui refer into the engine, and canvas is
  // created through world, so the engine must stay first. The constructor body then adds the
  // canvas component to a finished object.
  Engine engine{{.memoryStore = true}};
  World& world = engine.world();
  UiSystem& ui = engine.ui();
  SceneObject canvas = world.create("Canvas");
};

// The cases fill this by position, and nearly all fields are Vec2, so reordering them would still
// compile and silently swap values. Position and size are in reference pixels, the wanted values
// in screen pixels.
struct LayoutCase {
  const char* what;
  Vec2 screen;
  Vec2 anchorMin, anchorMax, pivot, position, size;
  Vec2 wantMin, wantSize;
};

// The scale is the smaller of width / 2560 and height / 1440, and the canvas then grows to cover
// the whole screen. At 1920 x 1440 that is min(0.75, 1) = 0.75, which makes the canvas 2560 x 1920
// reference pixels; a centred 200-pixel square becomes 150 wide and starts at 960 - 75 = 885.
TEST_F(UiTest, RectsLayOutOnTheScaledReferenceCanvasStretchedToTheScreen) {
  const LayoutCase cases[] = {
      {"top-left, reference screen",
       {2560, 1440},
       {0, 0},
       {0, 0},
       {0, 0},
       {100, 50},
       {200, 100},
       {100, 50},
       {200, 100}},
      {"half-size screen scales",
       {1280, 720},
       {0, 0},
       {0, 0},
       {0, 0},
       {100, 50},
       {200, 100},
       {50, 25},
       {100, 50}},
      {"narrow screen: centred stays centred",
       {1920, 1440},
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {200, 200},
       {885, 645},
       {150, 150}},
      {"narrow screen: the bottom edge is the screen's",
       {1920, 1440},
       {0, 1},
       {0, 1},
       {0, 1},
       {0, 0},
       {100, 100},
       {0, 1365},
       {75, 75}},
      {"wide screen: the left edge is the screen's",
       {3840, 1440},
       {0, 0},
       {0, 0},
       {0, 0},
       {0, 0},
       {10, 10},
       {0, 0},
       {10, 10}},
      {"wide screen: the right corner is the screen's",
       {3840, 1440},
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -10},
       {100, 50},
       {3730, 1380},
       {100, 50}},
      {"wide screen: stretched anchors span it",
       {3840, 1440},
       {0, 0},
       {1, 0},
       {.5f, 0},
       {0, 0},
       {0, 40},
       {0, 0},
       {3840, 40}},
      {"stretched anchors add size to the span",
       {2560, 1440},
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {0, 0},
       {-100, -100},
       {50, 50},
       {2460, 1340}},
      {"bottom-right pivot, y down",
       {2560, 1440},
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -10},
       {100, 50},
       {2450, 1380},
       {100, 50}},
  };
  // One object serves all the cases and is edited after the scene has started, so the test also
  // requires the layout to follow changes to the fields and the screen size without any further
  // call.
  SceneObject o = world.create("E", canvas);
  auto& r = add<RectComponent>(o);
  world.startScene();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui.setScreenSize(c.screen);
    // The size is the span between the anchors plus r.size, and the pivot is the point of the rect
    // that sits at the anchor plus the position. Anchors 0 to 1 with size -100 give 2560 - 100 =
    // 2460, centred, so 50 is left on either side.
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.anchoredPosition = c.position;
    r.size = c.size;
    EXPECT_EQ(o.rect().screenMin(), c.wantMin);
    EXPECT_EQ(o.rect().screenSize(), c.wantSize);
  }
}

TEST_F(UiTest, ChildRectsLayOutInTheirParentAndCanvasesIgnoreTheirOwnRect) {
  // If this rect counted, the canvas would be 10 pixels wide; its centre is still expected at the
  // middle of the screen, {1280, 720}.
  add<RectComponent>(canvas).size = {10, 10};
  SceneObject panel = element("Panel", {100, 100}, {400, 200});
  SceneObject corner = world.create("Corner", panel);
  auto& r = add<RectComponent>(corner);
  // Anchor and pivot both on the top-right corner: Panel's right edge is at 100 + 400 = 500, so
  // the 50-pixel square starts at x 450.
  r.anchorMin = r.anchorMax = r.pivot = {1, 0};
  r.size = {50, 50};
  SceneObject fill = world.create("Fill", corner);  // no rect: fills its parent
  // A root object with a rect but no canvas above it, so it has no screen rect to return.
  SceneObject loose = world.create("Loose");
  add<RectComponent>(loose);
  world.startScene();

  EXPECT_EQ(corner.rect().screenMin(), (Vec2{450, 100}));
  EXPECT_EQ(ui.centreOf(fill), (Vec2{475, 125}));
  EXPECT_EQ(ui.centreOf(canvas), (Vec2{1280, 720}));
  EXPECT_FALSE(ui.screenRect(loose)) << "an object under no canvas is no UI element";
}

TEST_F(UiTest, ScreenToLocalMeasuresReferencePixelsFromThePivot) {
  SceneObject o = world.create("E", canvas);
  add<RectComponent>(o);  // centred, pivot at its centre
  world.startScene();
  ui.setScreenSize({1280, 720});
  // The scale is 0.5 and the pivot lies at {640, 360}, so the point is {10, 5} screen pixels away,
  // which is {20, 10} reference pixels.
  EXPECT_EQ(o.rect().screenToLocal({650, 365}), (Vec2{20, 10}));
  EXPECT_TRUE(o.rect().containsScreenPoint({640, 360}));
  EXPECT_FALSE(o.rect().containsScreenPoint({700, 360}));
  // Screen reports the real pixels, not the size of the reference canvas.
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
}

TEST_F(UiTest, HitTestFindsTheTopmostActiveRaycastTarget) {
  SceneObject back = element("Back", {0, 0}, {400, 400});
  SceneObject child = element("Child", {0, 0}, {100, 100}, back);
  SceneObject front = element("Front", {200, 0}, {200, 200});
  SceneObject label = world.create("Label", front);
  // Without a rect the label fills Front, so if texts took the pointer, the point {250, 50} would
  // find the label instead of Front.
  add<TextComponent>(label);  // texts let the pointer through unless told otherwise
  SceneObject locked = element("Locked", {0, 300}, {100, 100});
  add<ButtonComponent>(locked).interactable = false;
  world.startScene();

  EXPECT_EQ(ui.hitTest({50, 50}), child) << "children cover their parents";
  EXPECT_EQ(ui.hitTest({250, 50}), front) << "later in document order is on top";
  // Front ends at y 200, so this point falls through to Back.
  EXPECT_EQ(ui.hitTest({250, 250}), back);
  EXPECT_EQ(ui.hitTest({50, 350}), locked) << "a non-interactable button still blocks";
  EXPECT_FALSE(ui.hitTest({500, 500}));
  front.setActive(false);
  EXPECT_EQ(ui.hitTest({250, 50}), back);
  back.setActive(false);
  EXPECT_FALSE(ui.hitTest({50, 50})) << "an inactive parent hides its children";
}

TEST_F(UiTest, CanvasesStackBySortOrderThenDocumentOrder) {
  // The first canvas's panel is raised by a canvas of its own: it covers a later canvas's
  // corner button, as a modal panel must, and the keys go to what it covers no more.
  SceneObject panel = element("Panel", {0, 0}, {400, 400});
  SceneObject later = world.create("Later");
  add<CanvasComponent>(later);
  SceneObject corner = element("Corner", {0, 0}, {100, 100}, later);
  add<ButtonComponent>(corner).key = "Escape";
  // Created after Corner but under the first canvas, so it still comes before Later: document
  // order follows the tree, not the order of creation.
  SceneObject covered = element("Covered", {0, 0}, {100, 100});
  add<ButtonComponent>(covered).key = "Escape";
  world.startScene();
  const std::vector<SceneObject> documentOrder{canvas, panel, covered, later, corner};
  EXPECT_EQ(ui.drawOrder(), documentOrder) << "every sortOrder at 0 draws in document order";
  EXPECT_EQ(ui.hitTest({50, 50}), corner);

  // With a canvas of its own, Panel leaves its parent's run and is sorted separately: sortOrder 1
  // puts it after both canvases at 0.
  add<CanvasComponent>(panel).sortOrder = 1;
  const std::vector<SceneObject> raised{canvas, covered, later, corner, panel};
  EXPECT_EQ(ui.drawOrder(), raised);
  EXPECT_EQ(ui.hitTest({50, 50}), panel) << "the raised panel covers the later canvas";
  // Keyed elements follow the draw order, so the last one with a key is the topmost. Panel has no
  // key, which leaves Corner last even though Panel covers it.
  ASSERT_EQ(ui.keyedElements().back().second, corner);

  // Lowering Later moves its whole tree to the front of the list, so Covered becomes the last
  // keyed element.
  uiPart<CanvasComponent>(world, later)->sortOrder = -1;
  panel.setActive(false);
  const std::vector<SceneObject> lowered{later, corner, canvas, covered};
  EXPECT_EQ(ui.drawOrder(), lowered) << "a lower canvas draws first; inactive trees not at all";
  EXPECT_EQ(ui.keyedElements().back().second, covered);
}

// The draw order starts from the canvases that are active: one deep in a tree of plain objects
// (a car's own panel) is met where a walk of the scene would meet it, and canvases that leave,
// come back, move or go are followed.
TEST_F(UiTest, CanvasesAreFollowedAsTheyComeGoAndMove) {
  // Car and Body carry no canvas, so neither appears in the draw order, but their place in the
  // tree decides where Dash comes.
  SceneObject car = world.create("Car");
  SceneObject body = world.create("Body", car);
  SceneObject dash = world.create("Dash", body);
  add<CanvasComponent>(dash);
  SceneObject gauge = element("Gauge", {0, 0}, {10, 10}, dash);
  SceneObject last = world.create("Last");
  add<CanvasComponent>(last);
  world.startScene();
  using Order = std::vector<SceneObject>;
  EXPECT_EQ(ui.drawOrder(), (Order{canvas, dash, gauge, last}));

  car.setActive(false);
  EXPECT_EQ(ui.drawOrder(), (Order{canvas, last})) << "an inactive tree hides its canvas";
  car.setActive(true);
  EXPECT_EQ(ui.drawOrder(), (Order{canvas, dash, gauge, last})) << "back in its place";

  // Last becomes Car's second child, behind Body's tree that holds Dash, so the order stays the
  // same although the tree has changed.
  last.setParent(car);
  EXPECT_EQ(ui.drawOrder(), (Order{canvas, dash, gauge, last})) << "after Body, under Car";
  dash.setParent(last);
  EXPECT_EQ(ui.drawOrder(), (Order{canvas, last, dash, gauge})) << "inside Last's tree";
  // A request only takes effect at the flush, so the test flushes before it looks again. Gauge
  // goes along with its parent Dash.
  world.requestDestroy(dash);
  world.flushDestroys();
  EXPECT_EQ(ui.drawOrder(), (Order{canvas, last}));
  world.requestDestroy(canvas);
  world.flushDestroys();
  EXPECT_EQ(ui.drawOrder(), (Order{last}));
}

// One element answers several keys, named apart by commas; names keep their spaces ("Pad B").
TEST_F(UiTest, SeveralKeysPressOneElement) {
  SceneObject pause = element("Pause", {0, 0}, {100, 100});
  add<ButtonComponent>(pause).key = "Escape,P,Pad B";
  world.startScene();
  std::vector<std::string> keys;
  for (const auto& [key, o] : ui.keyedElements()) {
    keys.push_back(key);
    EXPECT_EQ(o, pause);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"Escape", "P", "Pad B"}));
  // Each key is released before the next goes down, so isPressed reports the key under test and
  // not one still held.
  for (const char* key : {"P", "Pad B"}) {
    EXPECT_TRUE(ui.keyDown(key)) << key;
    EXPECT_TRUE(ui.isPressed(pause)) << key;
    EXPECT_TRUE(ui.keyUp(key)) << key;
  }
  EXPECT_FALSE(ui.keyDown("Pad")) << "a part of a name is no key";
}

TEST_F(UiTest, PressReleaseAndDragGoToTheElementThatTookThePress) {
  SceneObject a = element("A", {0, 0}, {100, 100});
  SceneObject b = element("B", {200, 0}, {100, 100});
  UiProbe& pa = probe(a);
  UiProbe& pb = probe(b);
  auto& events = add<PointerEventsComponent>(a);
  // On each event the script's own hook is heard before the binding: "press", then "mark1".
  events.onPress = {mark(a, 1)};
  events.onRelease = {mark(a, 2)};
  events.onDragBegin = {mark(a, 3)};
  events.onDrag = {mark(a, 4)};
  world.startScene();

  ui.pointerDown({50, 50}, 1);
  ui.pointerMove({53, 50}, 1);  // under the drag threshold
  // The pointer is now over B, yet the drag and the later release stay with A, which took the
  // press. The delta is 250 - 53 = 197, measured from the small move that started no drag.
  ui.pointerMove({250, 50}, 1);
  ui.pointerUp({250, 50}, 1);
  EXPECT_EQ(pa.heard,
            (Heard{"press", "mark1", "dragBegin", "mark3", "drag", "mark4", "release", "mark2"}));
  EXPECT_EQ(pa.lastDelta, (Vec2{197, 0})) << "the delta runs from the previous event";
  EXPECT_TRUE(pb.heard.empty());

  pa.heard.clear();
  ui.pointerDown({50, 50}, 1);
  // The release that follows reaches nobody: neither the hook nor the binding adds to the list.
  a.setActive(false);
  ui.pointerUp({50, 50}, 1);
  EXPECT_EQ(pa.heard, (Heard{"press", "mark1"})) << "an element deactivated while pressed";
}

TEST_F(UiTest, AnExplicitDragBeginsAtOnce) {
  SceneObject a = element("A", {0, 0}, {100, 100});
  UiProbe& pa = probe(a);
  world.startScene();
  ui.pointerDown({50, 50}, 0);
  ui.beginDrag(0);
  // The move is only {2, 1}, shorter than the 3 pixels that start no drag in the test above, so
  // the drag here comes from beginDrag alone.
  ui.pointerMove({52, 51}, 0);
  ui.pointerUp({52, 51}, 0);
  EXPECT_EQ(pa.heard, (Heard{"press", "dragBegin", "drag", "release"}));
  EXPECT_EQ(pa.lastDelta, (Vec2{2, 1}));
}

TEST_F(UiTest, AButtonClicksOnlyOnReleaseOverTheElementThatTookThePress) {
  SceneObject a = element("A", {0, 0}, {100, 100});
  element("B", {200, 0}, {100, 100});
  UiProbe& pa = probe(a);
  add<ButtonComponent>(a).onClick = {mark(a, 1)};
  world.startScene();
  // Counts only the click action, since the probe also records presses and releases.
  auto clicks = [&] { return std::count(pa.heard.begin(), pa.heard.end(), "mark1"); };

  tap({50, 50}, {60, 60});
  EXPECT_EQ(clicks(), 1);
  tap({50, 50}, {250, 50});
  tap({250, 50}, {50, 50});
  EXPECT_EQ(clicks(), 1) << "a press and release on different elements is no click";
  a.button().setInteractable(false);
  tap({50, 50}, {50, 50});
  EXPECT_EQ(clicks(), 1) << "a non-interactable button does not click";
  // Made interactable again so that the missing click below can only come from the deactivation.
  a.button().setInteractable(true);
  ui.pointerDown({50, 50}, 0);
  a.setActive(false);
  ui.pointerUp({50, 50}, 0);
  EXPECT_EQ(clicks(), 1) << "an element deactivated during the press hears nothing more";
}

TEST_F(UiTest, APressOnADecorationGoesToTheNearestElementThatHandlesIt) {
  SceneObject button = element("Button", {0, 0}, {200, 100});
  SceneObject label = element("Label", {10, 10}, {50, 50}, button);
  // Offsets add up through the parents: Icon covers 10 to 30 on both axes, so {15, 15} hits it
  // while Label and Button lie beneath.
  SceneObject icon = element("Icon", {0, 0}, {20, 20}, label);
  UiProbe& p = probe(button);
  add<ButtonComponent>(button).onClick = {mark(button, 1)};
  SceneObject loose = element("Loose", {300, 0}, {50, 50});
  world.startScene();

  EXPECT_EQ(ui.hitTest({15, 15}), icon);
  EXPECT_EQ(ui.pressTarget({15, 15}), button);
  EXPECT_EQ(ui.pressTarget({310, 10}), loose);  // nothing handles it: the image itself
  // Down on Icon, up on Label: the images differ, but both lead to Button, so it counts as a
  // click. The click action comes after the release hook.
  tap({15, 15}, {40, 40});
  EXPECT_EQ(p.heard, (Heard{"press", "release", "mark1"}));
}

TEST_F(UiTest, EndEditSetsTheTextThenFiresItsBindings) {
  SceneObject field = element("Name", {0, 0}, {100, 100});
  UiProbe& p = probe(field);
  add<InputFieldComponent>(field).onEndEdit = {{field, "UiProbe", "Edited"}};
  world.startScene();
  // The bound action reads the text back from the field when it runs, so the recorded string
  // proves that the text was set before the binding fired.
  ui.endEdit(field, "Ayşe");
  EXPECT_EQ(p.heard, (Heard{"edited Ayşe"}));
}

TEST_F(UiTest, FillAmountIsClampedToZeroToOne) {
  SceneObject o = element("Bar", {0, 0}, {100, 10});
  o.image().setFillAmount(1.5f);
  EXPECT_EQ(o.image().fillAmount(), 1);
  o.image().setFillAmount(-2);
  EXPECT_EQ(o.image().fillAmount(), 0);
  // Writing the field directly goes past the clamping setter, yet the value read after the scene
  // starts must still be 1.
  world.component<ImageComponent>(o, ComponentKind::UiImage)->fillAmount = 3;  // as content sets it
  world.startScene();
  EXPECT_EQ(o.image().fillAmount(), 1);
}

}  // namespace
}  // namespace dv
