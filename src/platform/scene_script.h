// SceneScript: a unit of game logic attached to one scene object. The engine calls its hooks at
// fixed moments of the frame; its fields and public actions are described in a table next to
// each class (see platform/fields.h) so content, bindings and the console reach them by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/math.h"
#include "platform/routine.h"
#include "platform/scene_object.h"

namespace dv {

// The per-frame passes the engine makes over live scripts. A script joins only those whose hook
// its type has of its own, so a pass costs nothing for scripts that would do nothing there.
enum class ScriptPass : std::uint8_t { Frame, FixedStep, Overlay };
inline constexpr std::size_t kScriptPasses = 3;
using ScriptPasses = std::uint8_t;  // a bit per ScriptPass
inline constexpr ScriptPasses kEveryPass = (1u << kScriptPasses) - 1;

// A collision that began: the other body's object (for a body-less collider, its own object)
// and the impulse of the contact.
struct Hit {
  SceneObject other;
  float impulse = 0;
};

// A pointer event on a UI element, in screen pixels.
struct Pointer {
  Vec2 position;
  Vec2 delta;  // movement since the last event of this press
  int id = 0;
};

// How an overlay label is drawn: its text's corner, size in pixels (0: the font's own) and colour.
struct LabelStyle {
  enum class Alignment { UpperLeft, UpperCenter, MiddleCenter };
  Alignment alignment = Alignment::UpperLeft;
  int fontSize = 0;
  Color color = Color::white();
};

// The immediate-mode overlay pass, drawn over everything in window mode (recorded headless).
// Labels are texts in rectangles of the screen, in pixels from the top-left corner.
class Overlay {
 public:
  virtual ~Overlay() = default;
  virtual void label(Vec2 screenMin, Vec2 size, std::string_view text) = 0;
  // In a style of its own; an overlay that draws one style only draws it in that.
  virtual void label(Vec2 screenMin, Vec2 size, std::string_view text, const LabelStyle&) {
    label(screenMin, size, text);
  }
};

struct ScriptAccess;

class SceneScript {
 public:
  SceneScript() = default;
  SceneScript(const SceneScript&) = delete;
  SceneScript& operator=(const SceneScript&) = delete;
  virtual ~SceneScript() = default;
  // Scripts are made one after another in memory, so the frame passes read them in order.
  static void* operator new(std::size_t bytes);
  static void operator delete(void* p, std::size_t bytes) noexcept;

  SceneObject object() const { return object_; }
  bool enabled() const { return enabled_; }
  // Disabling stops the frame, fixed-step, zone and hit hooks; enabling on an active object
  // calls onEnabled.
  void setEnabled(bool enabled);

  // Starts a routine owned by this script; it runs at once up to its first wait.
  void start(TimedRoutine routine);
  void stopAllRoutines();

  virtual void onCreate() {}
  virtual void onEnabled() {}
  virtual void onDisabled() {}
  virtual void onBegin() {}
  virtual void onFrame() {}
  virtual void onFixedStep() {}
  virtual void onZoneEnter(SceneObject /*other*/) {}
  virtual void onZoneStay(SceneObject /*other*/) {}
  virtual void onZoneExit(SceneObject /*other*/) {}
  virtual void onHit(const Hit& /*hit*/) {}
  virtual void onOverlay(Overlay& /*overlay*/) {}
  virtual void onPress(const Pointer& /*pointer*/) {}
  virtual void onRelease(const Pointer& /*pointer*/) {}
  virtual void onDragBegin(const Pointer& /*pointer*/) {}
  virtual void onDragMove(const Pointer& /*pointer*/) {}
  virtual void onAnimStateEnter(std::string_view /*state*/) {}
  virtual void onAnimStateExit(std::string_view /*state*/) {}

 private:
  friend struct ScriptAccess;  // the engine's view of the lifecycle state below
  SceneObject object_;
  bool enabled_ = true;
  bool created_ = false;                       // onCreate has run
  bool live_ = false;                          // between onEnabled and onDisabled: gets frame hooks
  bool begun_ = false;                         // onBegin has run
  bool queued_ = false;                        // waiting in the engine's list for its onBegin
  ScriptPasses passes_ = kEveryPass;           // the passes its type takes part in
  int order_ = 0;                              // execution order of its type
  std::uint64_t sequence_ = 0;                 // document order
  std::size_t passIndex_[kScriptPasses] = {};  // its place in each pass's list while live
};

// The passes whose hook the script type has of its own; a hook out of reach counts as its own.
template <class T>
inline constexpr ScriptPasses passesOf = [] {
  ScriptPasses passes = kEveryPass;
  auto inherited = [&](ScriptPass pass) {
    passes &= static_cast<ScriptPasses>(~(1u << static_cast<int>(pass)));
  };
  if constexpr (requires { &T::onFrame; })
    if (std::is_same_v<decltype(&T::onFrame), void (SceneScript::*)()>)
      inherited(ScriptPass::Frame);
  if constexpr (requires { &T::onFixedStep; })
    if (std::is_same_v<decltype(&T::onFixedStep), void (SceneScript::*)()>)
      inherited(ScriptPass::FixedStep);
  if constexpr (requires { &T::onOverlay; })
    if (std::is_same_v<decltype(&T::onOverlay), void (SceneScript::*)(Overlay&)>)
      inherited(ScriptPass::Overlay);
  return passes;
}();

}  // namespace dv
