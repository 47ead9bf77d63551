/*
 * Clears the control switch throughout an object tree by recursion, parent before children.
 */
#include "vehicle/motorbike_control.h"

namespace dv::vehicle {

void switchOffControl(SceneObject vehicle) {
  // Scripts of other types fail the cast and are skipped.
  for (std::size_t i = 0, n = vehicle.scriptCount(); i < n; ++i)
    if (auto* control = dynamic_cast<MotorbikeControl*>(vehicle.scriptAt(i))) control->switchOff();
  for (std::size_t i = 0, n = vehicle.childCount(); i < n; ++i) switchOffControl(vehicle.child(i));
}

DV_SCRIPT(MotorbikeControl);

}  // namespace dv::vehicle
