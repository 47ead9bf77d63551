// Virtual inputs: named axes and buttons (throttle, brake, steer, stickX, ...) that the window's
// keyboard, controller and touch controls write and the console sets; scripts read them here.
#pragma once

#include <string_view>

#include "platform/math.h"

namespace dv {

struct Input {
  // The value of a virtual input, 0 until something sets it.
  static float value(std::string_view name);
  static void set(std::string_view name, float value);
  // Where the main pointer (the mouse, or the first touch) last was, in screen pixels.
  static Vec2 pointerPosition();
};

}  // namespace dv
