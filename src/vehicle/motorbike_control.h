// MotorbikeControl: the motorbike package's per-vehicle active-control switch. Missions and the
// crash reaction switch it off; a vehicle whose switch is off ignores the player.
#pragma once

#include "platform/fields.h"
#include "platform/scene_object.h"
#include "platform/scene_script.h"

namespace dv::vehicle {

class MotorbikeControl : public SceneScript {
 public:
  bool activeControl = true;

  // The player's control of this vehicle ends.
  void switchOff() { activeControl = false; }

  static void describe(Describe<MotorbikeControl>& d) {
    d.field("activeControl", &MotorbikeControl::activeControl);
  }
};

// The player's control ends on `vehicle` and everything below it. Content can name the parent of
// the police cars, since which of them is driven is known only in play.
void switchOffControl(SceneObject vehicle);

}  // namespace dv::vehicle
