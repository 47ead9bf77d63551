#include "missions/fleeing_suspect.h"

#include <algorithm>

#include "flow/vocabulary.h"
#include "platform/runtime.h"
#include "platform/vehicle.h"
#include "world/route_mover.h"

namespace dv::missions {

namespace {
constexpr float kCatchBraking = 10;   // m/s² lost once caught, as a caught criminal car does
constexpr float kSideSpeed = 5;       // m/s sideways, pulling out or back in
constexpr float kProbeHeight = 0.8f;  // m above the road: a car's flank, under a mirror's reach
constexpr float kNose = 2.4f;         // m from the centre to the front bumper
// How far ahead a car in the way is seen: a stop from top speed, and the gap kept.
constexpr float kLookBase = 8, kLookPerSpeed = 0.8f;  // m, and s of travel
constexpr float kBehind = 6.5f;  // m behind its centre a car passed must be before it pulls in

Vec3 level(Vec3 v) {
  v.y = 0;
  return v.lengthSquared() > 1e-8f ? v.normalized() : Vec3::forward();
}

bool isTraffic(SceneObject o) {
  return o && (o.tag() == flow::tags::TutuklananCar || o.tag() == flow::tags::BotCar);
}
}  // namespace

// The route is followed by the car's place in its lane; passing shifts it sideways from there.
void FleeingSuspect::onFrame() {
  float dt = Time::delta();
  SceneObject self = object();
  Vec3 at;
  Quat turn;
  self.positionAndRotation(at, turn);
  Vec3 ahead = level(turn * Vec3::forward()), left = level(cross(ahead, Vec3::up()));
  if (!caught()) lookAhead(at, ahead, left);
  if (caught())
    speed = std::max(0.0f, speed - kCatchBraking * dt);
  else if (blocked)
    speed = std::max(0.0f, speed - kBraking * dt);
  else
    speed = world::accelerate(speed, maxSpeed, hizArtis, dt);
  self.setPosition(at - left * lateral);
  current = world::followRoute(self, waypoints, current, speed, {WPradius, DonusHizi}, dt);
  float goal = passing ? kPassOffset : 0;
  lateral += std::clamp(goal - lateral, -kSideSpeed * dt, kSideSpeed * dt);
  self.positionAndRotation(at, turn);
  self.setPosition(at + level(cross(turn * Vec3::forward(), Vec3::up())) * lateral);
}

// Out round a car in its lane when the passing side is clear; back in once its lane is clear
// from behind its tail to the road ahead; braking while the way it keeps to is taken.
void FleeingSuspect::lookAhead(Vec3 at, Vec3 ahead, Vec3 left) {
  float reach = kLookBase + kLookPerSpeed * speed;
  Vec3 lane = at - left * lateral + Vec3{0, kProbeHeight, 0};
  Vec3 side = lane + left * kPassOffset;
  bool laneTaken = passing
                       ? carOn(lane - ahead * kBehind, ahead, kBehind + kNose + reach) ||
                             carOn(lane + ahead * (kNose + reach), -ahead, kBehind + kNose + reach)
                       : carOn(lane + ahead * kNose, ahead, reach);
  bool sideTaken = carOn(side + ahead * kNose, ahead, reach);
  if (!passing && laneTaken && !sideTaken)
    passing = true;
  else if (passing && !laneTaken)
    passing = false;
  blocked = passing ? sideTaken : laneTaken;
}

bool FleeingSuspect::carOn(Vec3 from, Vec3 direction, float reach) const {
  RayHit hit;
  return PhysicsQuery::raycast(from, direction, reach, hit, object()) &&
         (isTraffic(hit.object) || isTraffic(hit.body));
}

void FleeingSuspect::onHit(const Hit& hit) {
  if (hit.other.tag() != flow::tags::Player || caught()) return;
  hitSound.play();
  arabaHP -= 1;
  Smoke.setActive(arabaHP == 1);
}

void FleeingSuspect::flee(const std::vector<SceneObject>& route, int from, float hits) {
  waypoints = route;
  current = from;
  speed = 0;
  arabaHP = hits;
  lateral = 0;
  passing = blocked = false;
  Smoke.setActive(false);
}

DV_SCRIPT(FleeingSuspect);

}  // namespace dv::missions
