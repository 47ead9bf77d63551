// The vehicle's active-control switch of the motorbike package, which a level's end switches off.
// The switch belongs to the vehicle subsystem; it is reached by its script and field names, so a
// vehicle without one is left as it is.
#pragma once

#include "platform/scene_object.h"

namespace dv::missions {

// The player's control of `vehicle` ends: its switch's "activeControl" becomes false.
void switchOffControl(SceneObject vehicle);

}  // namespace dv::missions
