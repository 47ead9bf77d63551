/*
 * Takes script memory from the dense pool and passes enabling and routines on to the current
 * world.
 */
#include "platform/scene_script.h"

#include "engine/core/dense_pool.h"
#include "engine/core/world.h"

namespace dv {

void* SceneScript::operator new(std::size_t bytes) { return engine::denseAllocate(bytes); }

void SceneScript::operator delete(void* p, std::size_t bytes) noexcept {
  engine::denseRelease(p, bytes);
}

// Without a valid object there is no world entry to update, so only the script's own flag is set.
void SceneScript::setEnabled(bool enabled) {
  if (object_.valid())
    engine::World::current().setScriptEnabled(*this, enabled);
  else
    enabled_ = enabled;
}

void SceneScript::start(TimedRoutine routine) {
  // Like any routine of an inactive object, one started there ends at once.
  if (!object_.activeInHierarchy()) return;
  // The script is passed as the routine's owner, which is how stopAllRoutines later finds it.
  engine::World::current().scheduler().start(*this, std::move(routine));
}

void SceneScript::stopAllRoutines() {
  if (object_.valid()) engine::World::current().scheduler().stopOwnedBy(*this);
}

}  // namespace dv
