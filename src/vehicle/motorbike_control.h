// MotorbikeControl: the motorbike package's per-vehicle active-control switch. Missions and the
// crash reaction switch it off; a vehicle whose switch is off ignores the player.
#pragma once

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::vehicle {

class MotorbikeControl : public SceneScript {
 public:
  bool activeControl = true;

  static void describe(Describe<MotorbikeControl>& d) {
    d.field("activeControl", &MotorbikeControl::activeControl);
  }
};

}  // namespace dv::vehicle
