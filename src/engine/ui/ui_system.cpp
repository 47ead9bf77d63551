/*
 * Turns pointer, key and text input into events on UI elements, found through a draw order rebuilt
 * from the active canvases at each request. pointerDown picks a target by way of hitTest and
 * pressTarget and records it under the pointer's id; moves and the release look that record up, so
 * they reach the same element wherever the pointer is. Keys keep records of their own and skip the
 * hit test. Script hooks and bindings may end a press or load a scene, so the press records are
 * updated before either runs.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/ui_components.h"

namespace dv::engine {

namespace {
// In screen pixels, so at a canvas scale of 0.5 it spans 10 reference pixels.
constexpr float kDragThreshold = 5;

// One part with the flag on is enough, even beside another that has it off.
bool isRaycastTarget(const World& world, SceneObject o) {
  const auto* image = uiPart<ImageComponent>(world, o);
  const auto* text = uiPart<TextComponent>(world, o);
  const auto* input = uiPart<InputFieldComponent>(world, o);
  return (image && image->raycastTarget) || (text && text->raycastTarget) ||
         (input && input->raycastTarget);
}

// Any script counts, whether or not it has a pointer hook: a scripted label inside a button takes
// the press itself, and the button gets none.
bool handlesPointer(const World& world, SceneObject o) {
  return uiPart<ButtonComponent>(world, o) || uiPart<PointerEventsComponent>(world, o) ||
         uiPart<InputFieldComponent>(world, o) || o.scriptCount() > 0;
}

// By value: an action may load a scene, which frees the list being walked.
void invokeAll(std::vector<Binding> bindings) {
  for (const Binding& b : bindings) b.invoke();
}
}  // namespace

// Pairs a script hook with the binding list of the same event, so that deliver can serve all four
// kinds.
struct UiSystem::PointerEvent {
  void (SceneScript::*hook)(const Pointer&);
  std::vector<Binding> PointerEventsComponent::*bindings;
};

UiSystem::UiSystem(World& world) : world_(world) {}
UiSystem::~UiSystem() = default;
UiSystem* UiSystem::current() { return running(); }

void UiSystem::setScreenSize(Vec2 size) {
  // Keeps the canvas scale above zero, which toReference divides by. A NaN fails the comparison
  // and is refused too.
  if (size.x >= 1 && size.y >= 1) screen_ = size;
}

void UiSystem::requestResolution(Vec2 size) {
  if (!windowOwnsScreen_) setScreenSize(size);
}

namespace {
bool belowCanvas(const World& world, SceneObject o) {
  for (SceneObject p = world.parentOf(o); p; p = world.parentOf(p))
    if (uiPart<CanvasComponent>(world, p)) return true;
  return false;
}

// Where an object sits in document order: its place among its siblings at each level, the root's
// first.
void documentPlace(const World& world, SceneObject o, std::vector<std::size_t>& place) {
  place.clear();
  for (; o; o = world.parentOf(o)) {
    SceneObject parent = world.parentOf(o);
    const std::vector<std::uint32_t>& siblings =
        parent ? world.record(parent)->children : world.roots();
    auto at = std::find(siblings.begin(), siblings.end(), o.index());
    place.push_back(static_cast<std::size_t>(at - siblings.begin()));
  }
  // Collected from the object upwards, so turned round for comparing: the third child of the
  // second root is pushed as 2, 1 and ends as 1, 2, which sorts before 2, 0.
  std::reverse(place.begin(), place.end());
}
}  // namespace

const std::vector<SceneObject>& UiSystem::drawOrder() const {
  // From the outermost active canvases in document order, as a walk of the whole scene would
  // meet them; a canvas inside another's tree is met on the way.
  std::size_t outermost = 0;
  for (const CanvasComponent* c : canvases_) {
    SceneObject o = c->owner();
    // A canvas below another is reached by the walk from the outer one; starting from it as well
    // would list its elements twice.
    if (!o.activeInHierarchy() || belowCanvas(world_, o)) continue;
    // The list grows but never shrinks, so entries past `outermost` are left over from earlier
    // calls; the sort and the walk stop there for that reason.
    if (outermost == canvasPlaces_.size()) canvasPlaces_.emplace_back();
    canvasPlaces_[outermost].second = o;
    documentPlace(world_, o, canvasPlaces_[outermost++].first);
  }
  std::sort(canvasPlaces_.begin(), canvasPlaces_.begin() + static_cast<std::ptrdiff_t>(outermost),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  // Depth first in document order with a stack of its own, as deep trees may come from content.
  std::vector<Visit>& stack = visits_;
  // Pushed last to first, so that the first canvas is popped first. The children below are pushed
  // backwards for the same reason.
  for (std::size_t i = outermost; i-- > 0;) stack.push_back({canvasPlaces_[i].second, nullptr});
  layered_.clear();
  while (!stack.empty()) {
    auto [o, order] = stack.back();
    stack.pop_back();
    if (!o.activeInHierarchy()) continue;  // nor is anything below it
    // A nested canvas replaces the order for itself and its subtree; its siblings keep the outer
    // one, as each visit carries its own pointer.
    if (const auto* canvas = uiPart<CanvasComponent>(world_, o)) order = &canvas->sortOrder;
    if (order) layered_.emplace_back(*order, o);
    for (std::size_t i = o.childCount(); i-- > 0;) stack.push_back({o.child(i), order});
  }
  // Must be stable to keep document order within one sortOrder: A at 1, B at 0 and C at 1 come out
  // as B, A, C.
  std::stable_sort(layered_.begin(), layered_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  drawOrder_.clear();
  for (const auto& [order, o] : layered_) drawOrder_.push_back(o);
  return drawOrder_;
}

SceneObject UiSystem::hitTest(Vec2 screen) const {
  CanvasPlacement placed = placement();
  // Rects are in reference pixels, so the point is converted instead of each rect. On a 1920 x
  // 1440 screen the scale is 0.75 and the canvas 2560 x 1920, so (960, 720) becomes (1280, 960),
  // its centre.
  Vec2 p = placed.toReference(screen);
  const std::vector<SceneObject>& order = drawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (!isRaycastTarget(world_, *it)) continue;
    auto rect = elementRect(world_, *it, placed.canvas);
    if (rect && rect->box.contains(p)) return *it;
  }
  return {};
}

SceneObject UiSystem::pressTarget(Vec2 screen) const {
  SceneObject hit = hitTest(screen);
  for (SceneObject o = hit; o; o = o.parent()) {
    if (handlesPointer(world_, o)) return o;
    // Comes after the handler test, so a script on the canvas itself can take the press, but
    // nothing above that canvas can.
    if (uiPart<CanvasComponent>(world_, o)) break;
  }
  return hit;
}

void UiSystem::pointerDown(Vec2 screen, int id) {
  pointer_ = screen;
  // A press still open under this id ends first, as a release would.
  if (presses_.contains(id)) pointerUp(screen, id);
  SceneObject target = pressTarget(screen);
  // Stored before the hooks run, so that an onPress which calls beginDrag with this id finds its
  // press.
  presses_[id] = {target, screen, screen};
  deliver(target, {&SceneScript::onPress, &PointerEventsComponent::onPress}, {screen, {}, id});
}

void UiSystem::pointerMove(Vec2 screen, int id) {
  pointer_ = screen;
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  Press& press = it->second;
  Pointer pointer{screen, screen - press.last, id};
  press.last = screen;
  Vec2 moved = screen - press.start;
  // Measured from where the press began, not from the last move: from (100, 100), a move to (103,
  // 104) is exactly 5 away and begins the drag. That same move then delivers the first onDragMove
  // as well.
  bool begins = !press.dragging && std::hypot(moved.x, moved.y) >= kDragThreshold;
  press.dragging = press.dragging || begins;
  bool drags = press.dragging;
  SceneObject target = press.target;  // hooks may end the press
  if (begins)
    deliver(target, {&SceneScript::onDragBegin, &PointerEventsComponent::onDragBegin}, pointer);
  if (drags) deliver(target, {&SceneScript::onDragMove, &PointerEventsComponent::onDrag}, pointer);
}

void UiSystem::pointerUp(Vec2 screen, int id) {
  pointer_ = screen;
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  Press press = it->second;
  // Erased before the hooks run, so inside onRelease isPressed no longer counts this press, and a
  // new press may start under the same id.
  presses_.erase(it);
  Pointer pointer{screen, screen - press.last, id};
  deliver(press.target, {&SceneScript::onRelease, &PointerEventsComponent::onRelease}, pointer);
  // Comes after the release hooks and tests the point again, so a hook that hides or covers the
  // button stops its click.
  click(press.target, screen);
}

void UiSystem::beginDrag(int id) {
  auto it = presses_.find(id);
  if (it == presses_.end() || it->second.dragging) return;
  // Set first, so that the next pointerMove goes straight to onDragMove without a second
  // onDragBegin.
  it->second.dragging = true;
  Pointer pointer{it->second.last, {}, id};
  deliver(it->second.target, {&SceneScript::onDragBegin, &PointerEventsComponent::onDragBegin},
          pointer);
}

void UiSystem::deliver(SceneObject target, const PointerEvent& event, const Pointer& pointer) {
  world_.dispatch(target, [&](SceneScript& s) { (s.*event.hook)(pointer); });
  // A hook may have switched the element off; its bindings are then skipped. The part is looked up
  // only now, as hooks may also change what the object holds.
  if (!target.activeInHierarchy()) return;
  if (auto* events = uiPart<PointerEventsComponent>(world_, target))
    invokeAll(events->*event.bindings);
}

void UiSystem::click(SceneObject target, Vec2 screen) {
  const auto* button = uiPart<ButtonComponent>(world_, target);
  if (button && button->interactable && pressTarget(screen) == target) invokeAll(button->onClick);
}

void UiSystem::endEdit(SceneObject inputField, std::string_view text) {
  auto* input = uiPart<InputFieldComponent>(world_, inputField);
  if (!input || !inputField.activeInHierarchy()) return;
  // Set before the bindings fire, so that they read the new text.
  input->text = text;
  invokeAll(input->onEndEdit);
}

namespace {
// A Button's key wins over a PointerEvents key on the same object; an empty one counts as none.
const std::string* keyOf(const World& world, SceneObject o) {
  if (const auto* b = uiPart<ButtonComponent>(world, o); b && !b->key.empty()) return &b->key;
  if (const auto* p = uiPart<PointerEventsComponent>(world, o); p && !p->key.empty())
    return &p->key;
  return nullptr;
}
}  // namespace

std::vector<std::pair<std::string, SceneObject>> UiSystem::keyedElements() const {
  std::vector<std::pair<std::string, SceneObject>> out;
  for (SceneObject o : drawOrder()) {
    const std::string* keys = keyOf(world_, o);
    if (!keys) continue;
    // Names may hold spaces ("Pad A"), so several keys part at commas.
    for (std::size_t from = 0; from <= keys->size();) {
      // For "Escape,P" the first comma is at 6 and gives "Escape"; the search from 7 finds none,
      // stops at the size, 8, and gives "P". Empty names are skipped, and spaces beside a comma
      // stay in the name.
      std::size_t comma = std::min(keys->find(',', from), keys->size());
      if (comma > from) out.emplace_back(keys->substr(from, comma - from), o);
      from = comma + 1;
    }
  }
  return out;
}

std::vector<std::pair<std::string, SceneObject>> UiSystem::sceneKeyedElements() const {
  std::vector<std::pair<std::string, SceneObject>> out;
  world_.forEachObject([&](SceneObject o) {
    // The key text is passed on whole here: "Escape,P" is one entry, where keyedElements gives
    // two.
    if (const std::string* key = keyOf(world_, o)) out.emplace_back(*key, o);
  });
  return out;
}

bool UiSystem::keyDown(std::string_view key) {
  // Answers true so that the caller still sees the key as taken, without a second onPress.
  if (keyPresses_.contains(key)) return true;  // a key held down repeats
  SceneObject target;
  for (const auto& [k, o] : keyedElements())
    if (k == key) target = o;  // the topmost, as a finger would find it
  if (!target) return false;
  keyPresses_.emplace(std::string(key), target);
  Vec2 at = centreOf(target);
  deliver(target, {&SceneScript::onPress, &PointerEventsComponent::onPress}, {at, {}, -1});
  return true;
}

bool UiSystem::keyUp(std::string_view key) {
  auto it = keyPresses_.find(key);
  // False for a key whose press found no element, so each release matches a press that was
  // delivered.
  if (it == keyPresses_.end()) return false;
  SceneObject target = it->second;
  keyPresses_.erase(it);
  Vec2 at = centreOf(target);
  deliver(target, {&SceneScript::onRelease, &PointerEventsComponent::onRelease}, {at, {}, -1});
  const auto* button = uiPart<ButtonComponent>(world_, target);
  // Unlike a pointer's click there is no hit test, so a button covered by another element still
  // clicks. Activity is therefore checked here.
  if (button && button->interactable && target.activeInHierarchy()) invokeAll(button->onClick);
  return true;
}

// An element held by both a finger and a key stays pressed until the last of them lets go.
bool UiSystem::isPressed(SceneObject element) const {
  for (const auto& [id, press] : presses_)
    if (press.target == element) return true;
  for (const auto& [key, target] : keyPresses_)
    if (target == element) return true;
  return false;
}

// Does not ask whether the element is active, so a hidden one under a canvas has a rect too.
std::optional<Box> UiSystem::screenRect(SceneObject element) const {
  CanvasPlacement placed = placement();
  auto rect = elementRect(world_, element, placed.canvas);
  if (!rect) return std::nullopt;
  return placed.toScreen(rect->box);
}

Vec2 UiSystem::centreOf(SceneObject element) const {
  auto box = screenRect(element);
  return box ? box->centre() : Vec2{};
}

// Measured from the pivot with y down, so a point below the pivot has a positive y.
Vec2 UiSystem::screenToLocal(SceneObject element, Vec2 screen) const {
  CanvasPlacement placed = placement();
  auto rect = elementRect(world_, element, placed.canvas);
  return rect ? placed.toReference(screen) - rect->pivot : Vec2{};
}

}  // namespace dv::engine
