/*
 * Turns the wheel by the change in the finger's angle between drag events, and each frame
 * publishes the result, springing back first when no finger holds it.
 */
#include "vehicle/steering_wheel_control.h"

#include <cmath>

#include "platform/components.h"
#include "platform/input.h"
#include "platform/runtime.h"
#include "vehicle/vehicle_controller.h"

namespace dv::vehicle {

// Clockwise on the screen (y down) is a turn to the right.
float SteeringWheelControl::fingerAngle(Vec2 screenPoint) const {
  UiRect r = object().rect();
  Vec2 local = screenPoint - (r.screenMin() + r.screenSize() * 0.5f);
  // With x as the first argument, 0 is at the top: a finger straight right of the centre reads 90,
  // straight left -90.
  return std::atan2(local.x, -local.y) * kRadToDeg;
}

void SteeringWheelControl::onPress(const Pointer& p) {
  held_ = true;
  lastFinger_ = fingerAngle(p.position);
}

void SteeringWheelControl::onDragMove(const Pointer& p) {
  float now = fingerAngle(p.position);
  // Takes the short way over the jump at the bottom: from 170 to -170 the difference is -340,
  // which becomes a turn of 20.
  float turn = std::remainder(now - lastFinger_, 360.0f);
  lastFinger_ = now;
  angle = clamp(angle + turn, -maxAngle, maxAngle);
}

void SteeringWheelControl::onRelease(const Pointer&) { held_ = false; }

void SteeringWheelControl::onFrame() {
  if (!held_) {
    // Unscaled time lets the wheel spring back even while the game's time is frozen.
    float step = returnSpeed * Time::unscaledDelta();
    angle = std::fabs(angle) <= step ? 0 : angle - std::copysign(step, angle);
  }
  Input::set(inputs::steeringWheel, angle / maxAngle);
}

DV_SCRIPT(SteeringWheelControl);

}  // namespace dv::vehicle
