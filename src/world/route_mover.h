// The motion every route follower shares (traffic cars, pedestrians, criminal cars): speed up to a
// top speed, pass on to the next point of a closed route once within reach, step straight towards
// that point and turn level towards it. Each script keeps its own constants and passes them in.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/math.h"
#include "platform/scene_object.h"

namespace dv::world {

// Where a follower stands and which way it faces.
struct RoutePose {
  Vec3 position;
  Quat rotation;
};

// The per-kind constants of the rule.
struct RouteConstants {
  float reachRadius;  // metres: a point closer than this counts as reached
  float turnRate;     // turning factor per second; times the frame time gives the lerp factor
};

// The shared speed step: below the top speed add acceleration × dt (the result may overshoot by
// one step), otherwise drop to the top speed at once. Speeds in m/s, acceleration in m/s², dt in s.
inline float accelerate(float speed, float maxSpeed, float acceleration, float dt) {
  return speed >= maxSpeed ? maxSpeed : speed + acceleration * dt;
}

// The index to drive to this frame: `current` (0 when out of range), or the next one, wrapping
// to the first, when the point at `current` is within reach of `position` before the move.
inline int passReachedPoint(Vec3 position, Vec3 target, int current, int count, float reachRadius) {
  if (current < 0 || current >= count) current = 0;
  if ((target - position).lengthSquared() >= reachRadius * reachRadius) return current;
  return current + 1 >= count ? 0 : current + 1;
}

// Steps towards `target` by at most `step` metres, then turns level towards it by the lerp factor
// turnRate × dt; standing on the target, the level look rotation is the identity.
inline void approachPoint(RoutePose& pose, Vec3 target, float step, float turnFactor) {
  pose.position = moveTowards(pose.position, target, step);
  Vec3 look = target - pose.position;
  look.y = 0;
  pose.rotation = nlerp(pose.rotation, lookRotation(look), turnFactor);
}

// One frame of the rule after the speed step, on a pose and a route given as positions.
// Returns the index driven to. An empty route leaves the pose as it is.
inline int followRoute(RoutePose& pose, const Vec3* route, int count, int current, float speed,
                       const RouteConstants& c, float dt) {
  if (count <= 0) return current;
  if (current < 0 || current >= count) current = 0;
  current = passReachedPoint(pose.position, route[current], current, count, c.reachRadius);
  approachPoint(pose, route[current], speed * dt, c.turnRate * dt);
  return current;
}

// The same frame on a scene object whose route is a list of point objects: reads and writes the
// object's world pose. Returns the index driven to. An empty route, or a point that no longer
// exists, leaves the object where it is. Each object is looked up once: the follower, its point,
// and the next point only on the frame the point is passed. Inlined whole into each follower's
// frame, so its constants fold and only the look-ups are calls.
[[gnu::flatten]] inline int followRoute(SceneObject self, const std::vector<SceneObject>& route,
                                        int current, float speed, const RouteConstants& c,
                                        float dt) {
  int count = static_cast<int>(route.size());
  if (count == 0) return current;
  if (current < 0 || current >= count) current = 0;
  Vec3 target;
  Quat unused;
  if (!route[static_cast<std::size_t>(current)].positionAndRotation(target, unused)) return current;
  RoutePose pose;
  self.positionAndRotation(pose.position, pose.rotation);
  int next = passReachedPoint(pose.position, target, current, count, c.reachRadius);
  if (next != current && !route[static_cast<std::size_t>(next)].positionAndRotation(target, unused))
    return next;
  approachPoint(pose, target, speed * dt, c.turnRate * dt);
  self.setPositionAndRotation(pose.position, pose.rotation);
  return next;
}

}  // namespace dv::world
