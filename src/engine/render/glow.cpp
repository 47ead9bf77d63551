#include "engine/render/glow.h"

#include <algorithm>
#include <cmath>

namespace dv::engine {

namespace {

float brightest(Vec3 c) { return std::max({c.x, c.y, c.z}); }

Vec3 column(const Mat4& m, int c) { return {m.at(0, c), m.at(1, c), m.at(2, c)}; }

void add(const Batch& b, const MaterialLook& look, FrameView& frame) {
  float strength = brightest(look.emissive);
  // The lamp's hue at full brightness, a stronger lamp a denser halo.
  Vec3 hue = look.emissive / strength;
  float alpha = std::min(0.9f, 0.3f + strength / 8);
  for (const Mat4& m : b.models) {
    float longest = std::max({column(m, 0).length(), column(m, 1).length(), column(m, 2).length()});
    if (longest > kLargestLamp) continue;
    Vec3 centre = column(m, 3);
    float size = std::clamp(longest * 3, 0.5f, 2.5f);
    // Brought towards the eye so that the lamp's own surface and what it is set in do not cut
    // the halo, never past half the way.
    Vec3 toEye = frame.eye - centre;
    float distance = toEye.length();
    if (distance < 1e-3f) continue;
    // Seen from close by (the dashboard's arrows from the driver's seat) a halo stays a halo,
    // not a glare over the screen.
    size = std::min(size, kNearestHaloAngle * distance);
    Vec3 at = centre + toEye * (std::min(size * 0.5f, distance * 0.5f) / distance);
    frame.halos.push_back({at, size, {hue.x, hue.y, hue.z, alpha}});
  }
}

}  // namespace

void gatherHalos(FrameView& frame) {
  frame.halos.clear();
  for (const auto* list : {&frame.opaque, &frame.transparent})
    for (const Batch& b : *list) {
      const MaterialLook& look = frame.materials[static_cast<std::size_t>(b.material)];
      if (brightest(look.emissive) >= kHaloFromEmissive) add(b, look, frame);
    }
}

}  // namespace dv::engine
