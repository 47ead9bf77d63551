// The UI model without drawing: where UI elements are on the screen, which one a pointer hits, and
// the pointer and text-input events of the frame's input step.
//
// Rules scripts and content rely on:
// - A UI element is an object at or below a Canvas. A canvas's rect is the screen, measured in
//   reference pixels: the 2560 x 1440 reference canvas scaled by min(screenW / 2560,
//   screenH / 1440), stretched along the screen's longer side to its edges. A Rect lays
//   out in its parent's rect, y down from the parent's top-left corner: the anchors span a part of
//   the parent, `size` adds to that span, `anchoredPosition` moves the pivot from the point
//   between the anchors. An object without a Rect fills its parent's rect. Transforms play no part.
// - Draw order: elements stack by the sortOrder of their nearest Canvas, lowest first, and within
//   one sortOrder in document order, so children cover their parents. A canvas inside another's
//   tree brings its own sortOrder (0 unless set). With every sortOrder at 0 it is document order.
// - Raycast targets are elements whose Image, Text or InputField has raycastTarget on. The topmost
//   target under a point, the last in draw order, takes it. Only elements active in hierarchy
//   count; a non-interactable button still blocks.
// - A press goes to the topmost target, or to its nearest ancestor that handles pointers when it
//   handles none itself (see pressTarget).
// - The element that took a press gets that press's release and drag events, also once the
//   pointer has left it: its scripts' onPress, onRelease, onDragBegin, onDragMove, and its
//   PointerEvents bindings onPress, onRelease, onDragBegin, onDrag. A drag begins when the pointer
//   is 5 screen pixels from where it went down, or at once on beginDrag. Events reach only an
//   element that is still active in hierarchy.
// - A Button's onClick bindings fire on release when the element that took the press is the
//   press target at the release point, still active, and the button is interactable.
// - endEdit on an active input field sets its text, then fires its onEndEdit bindings.
// - A Button or PointerEvents element with a `key` is pressed by that key (or pad button) as a
//   finger on it would be, without a hit test: press on key down, release (and click) on key up.
//   Several keys part at commas ("Escape,P"); of the active elements keyed alike, the topmost
//   takes the key.
// - In the window the screen size is the window's: a script's setResolution is noted there but
//   does not resize the UI.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/running.h"
#include "engine/ui/layout.h"
#include "platform/math.h"
#include "platform/scene_object.h"
#include "platform/scene_script.h"

namespace dv::engine {

class World;
class CanvasComponent;
class PointerEventsComponent;

// What the player chose for the picture (the options panel); the window reads it every frame.
struct Picture {
  float renderScale = 1;  // of the device's pixels, 0.5 to 1
  bool renderScaleAuto = false;
  bool shadows = true;
  bool antiAliasing = true;  // where the image quality step has it
  bool glow = true;          // likewise
  bool windowFullScreen = false;  // a desktop window honours the rules' full-screen request
};

class UiSystem : public Running<UiSystem> {
 public:
  explicit UiSystem(World& world);
  ~UiSystem();

  // The UI system of the running engine, or null.
  static UiSystem* current();

  // The screen in pixels; the headless screen is 2560 x 1440. Sizes below one pixel are refused.
  Vec2 screenSize() const { return screen_; }
  void setScreenSize(Vec2 size);
  // Screen::setResolution: resizes the headless screen; in the window, only noted.
  void requestResolution(Vec2 size);
  void setWindowOwnsScreen(bool owns) { windowOwnsScreen_ = owns; }
  // The full-screen flag of the last resolution request.
  bool fullScreen() const { return fullScreen_; }
  void setFullScreen(bool on) { fullScreen_ = on; }
  // -1 asks for the platform's own rate.
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  // The player's picture choices; like the rest they outlive scene loads.
  Picture& picture() { return picture_; }
  const Picture& picture() const { return picture_; }

  SceneObject hitTest(Vec2 screen) const;
  // The element a press at this point goes to: the topmost raycast target or, when it handles
  // no pointer itself, its nearest ancestor that does (a Button, PointerEvents, InputField or a
  // script), so a button's label and icon press the button.
  SceneObject pressTarget(Vec2 screen) const;
  // Where the last pointer event was, in screen pixels.
  Vec2 pointerPosition() const { return pointer_; }
  void pointerDown(Vec2 screen, int id);
  void pointerMove(Vec2 screen, int id);
  void pointerUp(Vec2 screen, int id);
  // Starts the drag of pointer `id`'s press now, whatever the distance moved.
  void beginDrag(int id);
  void endEdit(SceneObject inputField, std::string_view text);
  // Presses or releases the active elements keyed to `key`; false when none is.
  bool keyDown(std::string_view key);
  bool keyUp(std::string_view key);
  // Whether a pointer or key holds a press on the element (a button's pressed look).
  bool isPressed(SceneObject element) const;
  // The active elements that a key presses, with their keys, in draw order.
  std::vector<std::pair<std::string, SceneObject>> keyedElements() const;
  // Every element of the scene that a key presses, active or not, in document order.
  std::vector<std::pair<std::string, SceneObject>> sceneKeyedElements() const;
  // The active UI elements in draw order, bottom first. Valid until the next call.
  const std::vector<SceneObject>& drawOrder() const;
  // The canvases active in hierarchy, which the draw order starts from.
  void enter(CanvasComponent& c) { canvases_.push_back(&c); }
  void leave(CanvasComponent& c) { std::erase(canvases_, &c); }

  // An element's rect in screen pixels; nothing when the object is no UI element.
  std::optional<Box> screenRect(SceneObject element) const;
  // The screen centre of an element's rect.
  Vec2 centreOf(SceneObject element) const;
  // A screen point relative to an element's pivot, in reference pixels.
  Vec2 screenToLocal(SceneObject element, Vec2 screen) const;

 private:
  struct Press {
    SceneObject target;
    Vec2 start;
    Vec2 last;
    bool dragging = false;
  };
  struct PointerEvent;

  CanvasPlacement placement() const { return CanvasPlacement::fit(screen_); }
  void deliver(SceneObject target, const PointerEvent& event, const Pointer& pointer);
  void click(SceneObject target, Vec2 screen);

  World& world_;
  Vec2 screen_ = kReferenceCanvas;
  bool windowOwnsScreen_ = false;
  std::map<std::string, SceneObject, std::less<>> keyPresses_;
  int targetFrameRate_ = -1;
  bool fullScreen_ = false;
  Picture picture_;
  Vec2 pointer_;
  std::map<int, Press> presses_;
  std::vector<CanvasComponent*> canvases_;  // active in hierarchy
  struct Visit {
    SceneObject o;
    const int* order;  // the sortOrder of the nearest canvas; null outside every canvas
  };
  // drawOrder's work lists, kept so that a frame allocates nothing
  mutable std::vector<Visit> visits_;
  mutable std::vector<std::pair<std::vector<std::size_t>, SceneObject>> canvasPlaces_;
  mutable std::vector<std::pair<int, SceneObject>> layered_;
  mutable std::vector<SceneObject> drawOrder_;
};

void registerUiComponents();

}  // namespace dv::engine
