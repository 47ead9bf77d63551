// `expect layout`: the screen as a player sees it keeps to the driving screen's layout. Every
// visible element lies on the screen; no two overlap unless one sits on the other (a label on
// its button, a button on its panel) or a panel covers what is under it; captions are large
// enough to read; controls keep out of the road ahead, the banner's strip, the guidance's places
// and the phone's safe area, and are large enough for a thumb with room between them.
// `expect screen` holds any other screen (the garage, a menu) to the same, but for the driving
// screen's own places. `expect clear` keeps a ring in the world (the cockpit's steering wheel)
// free of the screen's elements.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/console/commands.h"
#include "engine/core/world.h"
#include "engine/runtime/engine.h"
#include "engine/services/ad_service.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"
#include "platform/components.h"

namespace dv::console {

namespace {

using engine::Box;

// Fractions of the screen, or CSS pixels of a phone's 844 x 390 screen (the reference canvas's
// 1440 rows are 390 of them).
constexpr float kBandLeft = 0.2f, kBandRight = 0.8f;  // the road ahead and the objective
constexpr float kBandTop = 0.2f, kBandBottom = 0.75f;
constexpr float kPanelShare = 0.1f;  // of the screen's area: an image this big is a panel
constexpr float kDimmed = 0.5f;      // alpha of a full-screen layer that stands for a panel
constexpr float kCssPerReference = 390.0f / 1440.0f;
constexpr float kTouchCss = 44;   // a control's shorter side at the least
constexpr float kTextCss = 14;    // a caption's line at the least
constexpr float kGapCss = 8;      // between neighbouring controls
constexpr float kNotchCss = 48;   // left and right, on a phone as long as 2 : 1 and longer
constexpr float kCornerCss = 20;  // left and right elsewhere: the rounded corners
constexpr float kNotchedShape = 2;
constexpr float kBottomInsetCss = 20;  // the home indicator
// The guidance's places, in reference pixels from the top centre or the top-right corner.
// The objective line hangs under the banner, whose height follows the screen's.
constexpr float kObjectiveHeight = 150, kObjectiveWidth = 1280;
constexpr float kMinimapSide = 270, kMinimapTop = 210;  // below the pause button
// The pointers to an unseen objective stand at the middle of the screen's height, just inside
// the columns of controls at the sides (whose inner edges sit at these shares of the width).
constexpr float kColumnLeft = 0.057f, kColumnRight = 0.943f;
constexpr float kLaneInset = 330, kLaneOutset = 280;  // from the columns' anchors, inwards
constexpr Vec2 kLane{250, 110};
constexpr float kEdgeMiddle = 0.2f;  // of the bottom's length, around its middle

struct Element {
  SceneObject o;
  Box box;
  bool follower = false;  // stands over something in the world: it may cross what lies there
  bool control = false;
  bool panel = false;
  bool visible = false;
  bool opaque = false;  // an image that hides what it covers
  bool layer = false;   // a dim over the whole screen, which may reach past its edges
  float fontSize = 0;   // of a text that shows, in reference pixels
};

// The driving screen keeps its road ahead and guidance places free; any other screen (the
// garage, a menu) keeps only to the screen, the banner's strip, the safe area and a thumb's
// sizes.
enum class Rules { DrivingScreen, AnyScreen };

bool overlap(const Box& a, const Box& b, float gap = 0) {
  return a.min.x < b.min.x + b.size.x + gap && b.min.x < a.min.x + a.size.x + gap &&
         a.min.y < b.min.y + b.size.y + gap && b.min.y < a.min.y + a.size.y + gap;
}

bool inside(const Box& inner, const Box& outer) {
  constexpr float kSlack = 0.5f;  // pixels of rounding
  return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
         inner.min.x + inner.size.x <= outer.min.x + outer.size.x + kSlack &&
         inner.min.y + inner.size.y <= outer.min.y + outer.size.y + kSlack;
}

bool isAncestor(SceneObject a, SceneObject b) {
  for (SceneObject p = b.parent(); p; p = p.parent())
    if (p == a) return true;
  return false;
}

std::string text(const Box& b) {
  return std::to_string(static_cast<int>(b.min.x)) + " " +
         std::to_string(static_cast<int>(b.min.y)) + " " +
         std::to_string(static_cast<int>(b.size.x)) + " " +
         std::to_string(static_cast<int>(b.size.y));
}

std::string named(const Element& e) { return e.o.path() + " (" + text(e.box) + ")"; }

// What the player sees of each active element, bottom first. A full-screen layer is a modal
// panel's dim (or a fade) when it darkens the screen by half and more, else not seen at all.
std::vector<Element> elementsOnScreen(const engine::World& world, const engine::UiSystem& ui) {
  Vec2 screen = ui.screenSize();
  std::vector<Element> out;
  for (SceneObject o : ui.drawOrder()) {
    auto box = ui.screenRect(o);
    if (!box) continue;
    const auto* image = engine::uiPart<engine::ImageComponent>(world, o);
    const auto* words = engine::uiPart<engine::TextComponent>(world, o);
    bool layer = box->size.x >= screen.x * 0.99f && box->size.y >= screen.y * 0.99f;
    if (layer && !(image && image->color.a >= kDimmed)) continue;
    Element e{o, *box};
    e.layer = layer;
    bool seenImage = image && image->color.a > 0.01f && image->fillAmount > 0;
    bool seenText = words && !words->text.empty() && words->color.a > 0.01f;
    // A dim takes the touches it covers, but it is no control to lay out.
    e.control = !layer && (engine::uiPart<engine::ButtonComponent>(world, o) ||
                           engine::uiPart<engine::PointerEventsComponent>(world, o) ||
                           engine::uiPart<engine::InputFieldComponent>(world, o) ||
                           (o.scriptCount() > 0 && image && image->raycastTarget));
    e.visible = seenImage || seenText || e.control;
    if (seenText) e.fontSize = words->fontSize;
    e.panel = seenImage && box->size.x * box->size.y >= kPanelShare * screen.x * screen.y;
    e.opaque = seenImage && image->color.a >= 0.99f && image->sprite != "circle" &&
               !image->sprite.starts_with("icon:");
    if (e.visible) out.push_back(e);
  }
  return out;
}

// Whether something drawn over `lower` hides it: a panel over any part of it, as a modal panel
// covers the screen, or an opaque element over all of it (buttons folded behind their button).
bool covered(const std::vector<Element>& all, std::size_t lower) {
  const Element& e = all[lower];
  for (std::size_t j = lower + 1; j < all.size(); ++j) {
    const Element& over = all[j];
    if (isAncestor(e.o, over.o)) continue;
    if (over.panel && overlap(over.box, e.box)) return true;
    if (over.opaque && inside(e.box, over.box)) return true;
  }
  return false;
}

// Parts of one drawn widget (the needles on their dial) are the widget's own business, and so is
// what a button set on a card (the map's toggle in its corner) covers of the card's content.
bool sameWidget(const Element& a, const Element& b, const std::vector<Element>& all) {
  for (const Element& w : all) {
    if (!w.panel && isAncestor(w.o, a.o) && isAncestor(w.o, b.o)) return true;
    if (!w.control && !w.panel && isAncestor(w.o, a.o) && inside(b.box, w.box)) return true;
  }
  return false;
}

struct Place {
  std::string name;
  Box box;
  bool guidance;  // the guidance's own elements stand here
};

// The places where no control may go: the banner's strip, and the guidance's places (the
// objective line, the minimap, the lanes beside the side columns where the pointer to an unseen
// objective stands), which only the guidance's own elements take.
std::vector<Place> keptFree(Vec2 screen, float scale) {
  float dp = screen.y / engine::AdService::kScreenHeightDp;
  Vec2 banner{320 * dp, 50 * dp};
  float objectiveWidth = kObjectiveWidth * scale;
  float minimap = kMinimapSide * scale;
  float endMiddle = screen.x * kEdgeMiddle;
  float strip = 40 * scale;
  Vec2 lane = kLane * scale;
  float laneTop = (screen.y - lane.y) / 2;
  return {
      {"the banner's strip", {{(screen.x - banner.x) / 2, 0}, banner}, false},
      {"the objective line",
       {{(screen.x - objectiveWidth) / 2, banner.y}, {objectiveWidth, kObjectiveHeight * scale}},
       true},
      {"the minimap",
       {{screen.x - minimap - 40 * scale, kMinimapTop * scale}, {minimap, minimap}},
       true},
      {"the left pointer's lane",
       {{screen.x * kColumnLeft + kLaneInset * scale, laneTop}, lane},
       true},
      {"the right pointer's lane",
       {{screen.x * kColumnRight - kLaneOutset * scale - lane.x, laneTop}, lane},
       true},
      {"the bottom's middle",
       {{(screen.x - endMiddle) / 2, screen.y - strip}, {endMiddle, strip}},
       true},
  };
}

// A guidance element standing in its place: the rules for controls do not bind it.
bool inGuidancePlace(const Box& box, Vec2 screen, float scale) {
  for (const Place& p : keptFree(screen, scale))
    if (p.guidance && inside(box, p.box)) return true;
  return false;
}

// The minimap's street names are drawn to the map's own scale, not as captions.
bool onMinimap(const Box& box, Vec2 screen, float scale) {
  for (const Place& p : keptFree(screen, scale))
    if (p.name == "the minimap" && inside(box, p.box)) return true;
  return false;
}

// With a panel up, its buttons stand over the road as the panel puts them; they still take a
// thumb.
std::string placeProblem(const Element& e, Vec2 screen, float scale, bool modal, Rules rules) {
  Box all{{0, 0}, screen};
  if (!e.layer && !inside(e.box, all)) return named(e) + " leaves the screen";
  Place banner = keptFree(screen, scale).front();
  if (!modal && overlap(e.box, banner.box))
    return named(e) + " covers " + banner.name + " (" + text(banner.box) + ")";
  float css = scale / kCssPerReference;  // screen pixels per CSS pixel of the phone
  bool driving = rules == Rules::DrivingScreen;
  bool mapName = driving && onMinimap(e.box, screen, scale);
  if (e.fontSize > 0 && !mapName && e.fontSize * scale < kTextCss * css - 0.5f)
    return named(e) + " has text smaller than " + std::to_string(static_cast<int>(kTextCss)) +
           " CSS px";
  if (!e.control || (driving && inGuidancePlace(e.box, screen, scale))) return {};
  if (std::min(e.box.size.x, e.box.size.y) < kTouchCss * css - 0.5f)
    return named(e) + " is smaller than a thumb (" + std::to_string(static_cast<int>(kTouchCss)) +
           " CSS px)";
  if (modal) return {};
  Box band{{screen.x * kBandLeft, screen.y * kBandTop},
           {screen.x * (kBandRight - kBandLeft), screen.y * (kBandBottom - kBandTop)}};
  if (driving && overlap(e.box, band))
    return named(e) + " covers the road ahead (" + text(band) + ")";
  float side = (screen.x >= kNotchedShape * screen.y ? kNotchCss : kCornerCss) * css;
  float bottom = kBottomInsetCss * css;
  Box safe{{side, 0}, {screen.x - 2 * side, screen.y - bottom}};
  if (!inside(e.box, safe)) return named(e) + " reaches into the safe area (" + text(safe) + ")";
  if (!driving) return {};
  for (const Place& p : keptFree(screen, scale))
    if (overlap(e.box, p.box)) return named(e) + " covers " + p.name + " (" + text(p.box) + ")";
  return {};
}

std::string pairProblem(const Element& a, const Element& b, float scale) {
  if (isAncestor(a.o, b.o) || isAncestor(b.o, a.o)) return {};
  // b is drawn over a: a card's label, a panel's button.
  if (!a.control && inside(b.box, a.box)) return {};
  if (overlap(a.box, b.box)) return named(b) + " overlaps " + named(a);
  float gap = kGapCss * scale / kCssPerReference - 0.5f;
  if (a.control && b.control && overlap(a.box, b.box, gap))
    return named(b) + " is closer than " + std::to_string(static_cast<int>(kGapCss)) +
           " CSS px to " + named(a);
  return {};
}

void markFollowers(Context& c, const Args& a, std::size_t first, std::vector<Element>& all) {
  for (std::size_t k = first; k < a.size(); ++k) {
    SceneObject follower = anyObject(c, a.word(k));
    for (Element& e : all) e.follower = e.follower || e.o == follower || isAncestor(follower, e.o);
  }
}

Result failedWith(Vec2 screen, const std::vector<std::string>& problems) {
  std::string message = "expected a clear screen at " + std::to_string(static_cast<int>(screen.x)) +
                        "x" + std::to_string(static_cast<int>(screen.y)) + ", got:";
  for (const std::string& p : problems) message += "\n  " + p;
  return Result::failed(message);
}

// The followers named (a marker over a car) keep to the screen but may cross anything.
Result expectScreen(Context& c, const Args& a, Rules rules) {
  engine::UiSystem& ui = c.engine.ui();
  Vec2 screen = ui.screenSize();
  float scale = engine::CanvasPlacement::fit(screen).scale;
  std::vector<Element> all = elementsOnScreen(c.engine.world(), ui);
  markFollowers(c, a, 0, all);
  std::vector<std::string> problems;
  bool modal = std::any_of(all.begin(), all.end(), [](const Element& e) { return e.panel; });
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (covered(all, i)) continue;
    if (std::string p = placeProblem(all[i], screen, scale, modal, rules); !p.empty())
      problems.push_back(p);
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      if (covered(all, j) || sameWidget(all[i], all[j], all)) continue;
      if (all[i].follower || all[j].follower) continue;
      if (std::string p = pairProblem(all[i], all[j], scale); !p.empty()) problems.push_back(p);
    }
  }
  if (problems.empty()) return Result::ok();
  return failedWith(screen, problems);
}

// The screen box of a ring of `radius` metres round the object's own y axis (a steering wheel's
// rim), as the drawing camera shows it; nothing when any of it lies behind the camera.
std::optional<Box> ringOnScreen(SceneObject o, float radius, Vec2 screen) {
  constexpr int kSteps = 24;
  constexpr float kNearest = 0.05f;  // metres in front of the eye
  Camera camera = Camera::drawing();
  Vec3 eye, centre;
  Quat turn, own;
  if (!camera.exists() || !camera.object().positionAndRotation(eye, turn) ||
      !o.positionAndRotation(centre, own))
    return std::nullopt;
  float aspect = screen.x / screen.y, tanHalf = camera.tanHalfView(aspect);
  Vec2 lo{screen.x, screen.y}, hi{0, 0};
  for (int i = 0; i < kSteps; ++i) {
    float a = 6.2831853f * static_cast<float>(i) / kSteps;
    Vec3 rel = turn.conjugate() *
               (centre + own * Vec3{radius * std::cos(a), 0, radius * std::sin(a)} - eye);
    if (rel.z < kNearest) return std::nullopt;
    Vec2 at{(rel.x / (rel.z * tanHalf * aspect) + 1) * 0.5f * screen.x,
            (1 - rel.y / (rel.z * tanHalf)) * 0.5f * screen.y};
    lo = {std::min(lo.x, at.x), std::min(lo.y, at.y)};
    hi = {std::max(hi.x, at.x), std::max(hi.y, at.y)};
  }
  return Box{lo, hi - lo};
}

}  // namespace

// What the player sees of the screen covers none of the ring; the followers named may.
Result expectClear(Context& c, const Args& a) {
  engine::UiSystem& ui = c.engine.ui();
  Vec2 screen = ui.screenSize();
  std::optional<Box> ring;
  SceneObject o = activeObject(c, a.word(0));
  c.engine.dispatch([&] { ring = ringOnScreen(o, a.real(1), screen); });
  if (!ring) return Result::failed("expected " + a.word(0) + " in front of the camera");
  std::vector<Element> all = elementsOnScreen(c.engine.world(), ui);
  markFollowers(c, a, 2, all);
  std::vector<std::string> problems;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (!all[i].follower && !covered(all, i) && overlap(all[i].box, *ring))
      problems.push_back(named(all[i]) + " covers " + a.word(0) + " (" + text(*ring) + ")");
  if (problems.empty()) return Result::ok();
  return failedWith(screen, problems);
}

Result expectLayout(Context& c, const Args& a) { return expectScreen(c, a, Rules::DrivingScreen); }

Result expectScreenLayout(Context& c, const Args& a) {
  return expectScreen(c, a, Rules::AnyScreen);
}

}  // namespace dv::console
