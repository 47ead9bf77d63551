#include "app/console/commands.h"
#include "engine/core/number_text.h"
#include "engine/ui/ui_system.h"

namespace dv::console {

namespace {

// A drag moves in this many steps, so that drag hooks see a motion and not a jump.
constexpr int kDragSteps = 5;

SceneObject uiElement(Context& c, std::string_view path) {
  SceneObject o = activeObject(c, path);
  if (!c.engine.ui().screenRect(o))
    stop(Result::error(std::string(path) + " is not a UI element: it is under no canvas"));
  return o;
}

// The centre of the element at `path`, which must be active and take the pointer there.
Vec2 pressPoint(Context& c, std::string_view path) {
  engine::UiSystem& ui = c.engine.ui();
  SceneObject o = uiElement(c, path);
  Vec2 centre = ui.centreOf(o);
  SceneObject hit = ui.pressTarget(centre);
  if (hit != o)
    stop(Result::failed("expected " + std::string(path) +
                        " to take the pointer at its centre, got " +
                        (hit ? hit.path() : "nothing")));
  return centre;
}

}  // namespace

Result press(Context& c, const Args& a) {
  Vec2 at = pressPoint(c, a.word(0));
  int id = c.nextPointer++;
  c.engine.dispatch([&] {
    c.engine.ui().pointerDown(at, id);
    c.engine.ui().pointerUp(at, id);
  });
  return Result::ok();
}

// A key or pad button pressed and let go, or held and let go, as the keyboard or controller
// gives it: to a waiting capture, the bound inputs and the elements keyed to it.
Result key(Context& c, const Args& a) {
  bool took = c.engine.pressKey(a.word(0), true);
  c.engine.pressKey(a.word(0), false);
  if (!took) return Result::failed("expected " + a.word(0) + " to be bound or keyed to something");
  return Result::ok();
}

Result keyDown(Context& c, const Args& a) {
  if (!c.engine.pressKey(a.word(0), true))
    return Result::failed("expected " + a.word(0) + " to be bound or keyed to something");
  return Result::ok();
}

Result keyUp(Context& c, const Args& a) {
  c.engine.pressKey(a.word(0), false);
  return Result::ok();
}

Result hold(Context& c, const Args& a) {
  if (c.holds.contains(a.word(0)))
    return Result::error("hold: " + a.word(0) + " is already held; release it first");
  Hold h{c.nextPointer++, pressPoint(c, a.word(0))};
  c.engine.dispatch([&] { c.engine.ui().pointerDown(h.at, h.pointer); });
  c.holds[a.word(0)] = h;
  return Result::ok();
}

Result release(Context& c, const Args& a) {
  auto it = c.holds.find(a.word(0));
  if (it == c.holds.end())
    return Result::error("release: " + a.word(0) + " is not held; hold it first");
  Hold h = it->second;
  c.holds.erase(it);
  // The finger lifts where it went down, wherever the element has gone since.
  c.engine.dispatch([&] { c.engine.ui().pointerUp(h.at, h.pointer); });
  return Result::ok();
}

Result drag(Context& c, const Args& a) {
  Vec2 start = pressPoint(c, a.word(0));
  Vec2 by{a.real(1), a.real(2)};
  int id = c.nextPointer++;
  engine::UiSystem& ui = c.engine.ui();
  c.engine.dispatch([&] {
    ui.pointerDown(start, id);
    ui.beginDrag(id);  // a drag of any length is a drag, also one under the threshold
    for (int step = 1; step <= kDragSteps; ++step)
      ui.pointerMove(start + by * (static_cast<float>(step) / kDragSteps), id);
    ui.pointerUp(start + by, id);
  });
  return Result::ok();
}

// Where a real finger or mouse must go to press it (the browser tests tap there), then the
// element's rectangle, for drivers outside the game that check the layout.
Result where(Context& c, const Args& a) {
  Vec2 at = pressPoint(c, a.word(0));
  engine::Box box = *c.engine.ui().screenRect(activeObject(c, a.word(0)));
  const char* gap = "";
  for (float v : {at.x, at.y, box.min.x, box.min.y, box.size.x, box.size.y}) {
    c.out << gap << engine::shortestText(v);
    gap = " ";
  }
  c.out << '\n';
  return Result::ok();
}

// The element is there but a finger at its centre would press something else (a panel over it).
Result expectCovered(Context& c, const Args& a) {
  engine::UiSystem& ui = c.engine.ui();
  SceneObject o = uiElement(c, a.word(0));
  SceneObject hit = ui.pressTarget(ui.centreOf(o));
  if (hit == o)
    return Result::failed("expected " + a.word(0) + " to be covered, but it takes the pointer");
  return Result::ok();
}

Result type(Context& c, const Args& a) {
  SceneObject o = activeObject(c, a.word(0));
  if (!o.inputField().exists()) return Result::error("type: " + a.word(0) + " has no input field");
  c.engine.dispatch([&] { c.engine.ui().endEdit(o, a.word(1)); });
  return Result::ok();
}

}  // namespace dv::console
