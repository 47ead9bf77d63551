// A stand-in for the vehicle's active-control switch, which the vehicle subsystem owns: used by
// the fixtures under the switch's own names when the program has no switch of its own.
#pragma once

#include "platform/fields.h"

namespace dv::missions::testing {

class ControlSwitchStandIn : public SceneScript {
 public:
  bool activeControl = true;
  static void describe(Describe<ControlSwitchStandIn>& d) {
    d.field("activeControl", &ControlSwitchStandIn::activeControl);
  }
};

// Registers the stand-in as "MotorbikeControl" unless the real switch is linked in.
inline void provideControlSwitch() {
  if (!scriptTypes().find("MotorbikeControl"))
    registerScript<ControlSwitchStandIn>("MotorbikeControl");
}

}  // namespace dv::missions::testing
