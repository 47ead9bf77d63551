/*
 * Touch events store a clamped deflection and move the knob; each read adds the virtual inputs to
 * it and clamps the sum again.
 */
#include "onfoot/joystick.h"

#include <cmath>

#include "platform/input.h"

namespace dv::onfoot {

Vec2 clampToUnit(Vec2 v) {
  float length = std::sqrt(v.x * v.x + v.y * v.y);
  // (3, 4), of length 5, becomes (0.6, 0.8); a zero vector passes through undivided.
  return length > 1 ? v * (1 / length) : v;
}

Vec2 Joystick::deflection() const {
  Vec2 keys{inputX.empty() ? 0 : Input::value(inputX), inputY.empty() ? 0 : Input::value(inputY)};
  return clampToUnit(finger_ + keys);
}

// From the stick's centre, in reference pixels; screen y grows downwards, the stick's upwards.
void Joystick::follow(Vec2 screenPoint) {
  UiRect r = object().rect();
  Vec2 size = r.screenSize();
  // Zero width would divide by zero in the scale below.
  if (size.x <= 0) return;
  Vec2 local = (screenPoint - (r.screenMin() + size * 0.5f)) * (r.size().x / size.x);
  // At radius 120, local (60, -60) gives (0.5, 0.5), already inside the unit circle.
  finger_ = clampToUnit(Vec2{local.x, -local.y} * (1 / radius));
  handle.setAnchoredPosition(Vec2{finger_.x, -finger_.y} * radius);
}

void Joystick::onPress(const Pointer& p) { follow(p.position); }
void Joystick::onDragMove(const Pointer& p) { follow(p.position); }

void Joystick::onRelease(const Pointer&) {
  finger_ = {};
  handle.setAnchoredPosition({});
}

DV_SCRIPT(Joystick);

}  // namespace dv::onfoot
