// The browser's tilt: the page's deviceorientation events as the sideways pull of gravity across
// the screen as it is turned, -1 (left side down) to 1, like the desktop's accelerometer.
#pragma once

#include <optional>

namespace dv::engine {

// Starts listening; harmless where the browser has no such events.
void watchDeviceTilt();
// The latest reading, or nothing before the first event (no sensor, or permission not given).
std::optional<float> deviceTilt();

}  // namespace dv::engine
