// The engine's access to a script's lifecycle state (kept on the script so hooks cost no look-up).
#pragma once

#include "platform/scene_script.h"

namespace dv {

struct ScriptAccess {
  static SceneObject& object(SceneScript& s) { return s.object_; }
  static bool& enabled(SceneScript& s) { return s.enabled_; }
  static bool& created(SceneScript& s) { return s.created_; }
  static bool& live(SceneScript& s) { return s.live_; }
  static bool live(const SceneScript& s) { return s.live_; }
  static bool& begun(SceneScript& s) { return s.begun_; }
  static bool begun(const SceneScript& s) { return s.begun_; }
  static bool& queued(SceneScript& s) { return s.queued_; }
  static int& order(SceneScript& s) { return s.order_; }
  static std::uint64_t& sequence(SceneScript& s) { return s.sequence_; }
  static ScriptPasses& passes(SceneScript& s) { return s.passes_; }
  static std::size_t& passIndex(SceneScript& s, std::size_t pass) { return s.passIndex_[pass]; }
};

}  // namespace dv
