// SteeringWheelTurn: shows the cockpit's steering-wheel clips. Each clip that starts turns the
// wheel about its own column towards the clip's end (to the side, or back to the middle) over the
// clip's length.
#pragma once

#include <string_view>

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::vehicle {

class SteeringWheelTurn : public SceneScript {
 public:
  float turnAngle = 90;    // degrees the wheel turns to a side
  float turnTime = 0.25f;  // seconds a clip takes
  float angle = 0;         // degrees now, right positive

  void onBegin() override;
  void onFrame() override;
  void onAnimStateEnter(std::string_view state) override;

  static void describe(Describe<SteeringWheelTurn>& d) {
    d.field("turnAngle", &SteeringWheelTurn::turnAngle)
        .field("turnTime", &SteeringWheelTurn::turnTime)
        .field("angle", &SteeringWheelTurn::angle);
  }

 private:
  Quat rest_;
  float target_ = 0;
};

}  // namespace dv::vehicle
