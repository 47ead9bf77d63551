#include "world/route_mover.h"

namespace dv::world {

int followRoute(SceneObject self, const std::vector<SceneObject>& route, int current, float speed,
                const RouteConstants& c, float dt) {
  int count = static_cast<int>(route.size());
  if (count == 0) return current;
  if (current < 0 || current >= count) current = 0;
  RoutePose pose{self.position(), self.rotation()};
  SceneObject point = route[static_cast<std::size_t>(current)];
  if (!point) return current;
  current = passReachedPoint(pose.position, point.position(), current, count, c.reachRadius);
  point = route[static_cast<std::size_t>(current)];
  if (!point) return current;
  approachPoint(pose, point.position(), speed * dt, c.turnRate * dt);
  self.setPositionAndRotation(pose.position, pose.rotation);
  return current;
}

}  // namespace dv::world
