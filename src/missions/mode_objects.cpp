/*
 * Sets one flag on a list at begin; in any other mode the objects stay untouched.
 */
#include "missions/mode_objects.h"

#include "flow/vocabulary.h"
#include "platform/settings_store.h"

namespace dv::missions {

void ModeObjects::onBegin() {
  if (settings().getInt(flow::keys::StartGO.name) != mode) return;
  for (SceneObject o : objects) o.setActive(active);
}

DV_SCRIPT(ModeObjects);

}  // namespace dv::missions
