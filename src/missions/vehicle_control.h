// The vehicle's active-control switch of the motorbike package, which a level's end switches off.
// The switch belongs to the vehicle subsystem; it is reached by its script and field names, so a
// vehicle without one is left as it is.
#pragma once

#include "platform/scene_object.h"

namespace dv::missions {

// The player's control ends: every switch on `vehicle` and below it gets "activeControl" false.
// Content can name the parent of the police cars, since which of them is driven is known only in
// play.
void switchOffControl(SceneObject vehicle);

}  // namespace dv::missions
