// SteeringWheelControl: the on-screen steering wheel. The finger turns it about its centre; its
// turn, as a share of full lock, is the "steeringWheel" input, and let go it springs back.
#pragma once

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::vehicle {

class SteeringWheelControl : public SceneScript {
 public:
  float maxAngle = 180;     // degrees of wheel turn at full lock
  float returnSpeed = 540;  // degrees per second it springs back at
  float angle = 0;          // degrees, right positive

  void onPress(const Pointer& p) override;
  void onDragMove(const Pointer& p) override;
  void onRelease(const Pointer& p) override;
  void onFrame() override;

  static void describe(Describe<SteeringWheelControl>& d) {
    d.field("maxAngle", &SteeringWheelControl::maxAngle)
        .field("returnSpeed", &SteeringWheelControl::returnSpeed)
        .field("angle", &SteeringWheelControl::angle);
  }

 private:
  float fingerAngle(Vec2 screenPoint) const;
  bool held_ = false;
  float lastFinger_ = 0;
};

}  // namespace dv::vehicle
