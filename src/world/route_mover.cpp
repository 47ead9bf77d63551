/*
 * Moves a scene object one frame along its route: reads the pose, advances it with the shared
 * helpers, writes it back and returns the index for the caller to keep.
 */
#include "world/route_mover.h"

namespace dv::world {

int followRoute(SceneObject self, const std::vector<SceneObject>& route, int current, float speed,
                const RouteConstants& c, float dt) {
  int count = static_cast<int>(route.size());
  if (count == 0) return current;
  if (current < 0 || current >= count) current = 0;
  SceneObject point = route[static_cast<std::size_t>(current)];
  // A missing point holds the follower here; the index does not skip past it.
  if (!point) return current;
  RoutePose pose{self.position(), self.rotation()};
  Vec3 target = point.position();
  int next = passReachedPoint(pose.position, target, current, count, c.reachRadius);
  if (next != current) {  // most frames keep their point: it is read once
    point = route[static_cast<std::size_t>(next)];
    if (!point) return next;
    target = point.position();
  }
  // At 8 m/s and a 0.05 s frame the step is at most 0.4 m.
  approachPoint(pose, target, speed * dt, c.turnRate * dt);
  self.setPositionAndRotation(pose.position, pose.rotation);
  return next;
}

}  // namespace dv::world
