#include "engine/window/browser/device_tilt.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace dv::engine {

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;

std::optional<float> latest;

// "Up" in the device's frame from its beta (about x) and gamma (about y) angles, then along the
// screen's own x axis, which turns with the screen's orientation angle.
float tiltOf(const EmscriptenDeviceOrientationEvent& e) {
  double beta = e.beta * kRadiansPerDegree, gamma = e.gamma * kRadiansPerDegree;
  double upX = -std::sin(gamma) * std::cos(beta), upY = std::sin(beta);
  EmscriptenOrientationChangeEvent screen{};
  double angle = emscripten_get_orientation_status(&screen) == EMSCRIPTEN_RESULT_SUCCESS
                     ? screen.orientationAngle * kRadiansPerDegree
                     : 0;
  double acrossScreen = upX * std::cos(angle) - upY * std::sin(angle);
  return std::clamp(static_cast<float>(-acrossScreen), -1.0f, 1.0f);
}

EM_BOOL onOrientation(int, const EmscriptenDeviceOrientationEvent* e, void*) {
  latest = tiltOf(*e);
  return EM_FALSE;
}

}  // namespace

void watchDeviceTilt() {
  emscripten_set_deviceorientation_callback(nullptr, EM_FALSE, onOrientation);
}

std::optional<float> deviceTilt() { return latest; }

}  // namespace dv::engine
