#include "world/return_to_road.h"

#include <algorithm>
#include <cmath>

#include "platform/components.h"

namespace dv::world {

namespace {

// The value of `lines` nearest to v; v itself when there are none.
float nearest(const std::vector<float>& lines, float v) {
  float best = v;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (i == 0 || std::abs(lines[i] - v) < std::abs(best - v)) best = lines[i];
  return best;
}

float clampTo(const std::vector<float>& lines, float v) {
  if (lines.empty()) return v;
  auto [lo, hi] = std::minmax_element(lines.begin(), lines.end());
  return std::clamp(v, *lo, *hi);
}

}  // namespace

void ReturnToRoad::onFixedStep() {
  for (SceneObject o : watched)
    if (o.activeInHierarchy() && o.position().y < floor) putBack(o);
}

// On the centre line of the nearer of the two roads through its column and row, within the city.
void ReturnToRoad::putBack(SceneObject o) const {
  Vec3 p = o.position(), heading = o.forward();
  float x = nearest(roadsX, p.x), z = nearest(roadsZ, p.z);
  bool alongZ = std::abs(x - p.x) <= std::abs(z - p.z);
  Vec3 at = alongZ ? Vec3{x, 0, clampTo(roadsZ, p.z)} : Vec3{clampTo(roadsX, p.x), 0, z};
  at.y = surface + lift;
  float yaw = alongZ ? (heading.z >= 0 ? 0.0f : 180.0f) : (heading.x >= 0 ? 90.0f : 270.0f);
  o.setPositionAndRotation(at, Quat::euler({0, yaw, 0}));
  Body body = o.body();
  body.setVelocity(Vec3::zero());
  body.setAngularVelocity(Vec3::zero());
}

DV_SCRIPT(ReturnToRoad);

}  // namespace dv::world
