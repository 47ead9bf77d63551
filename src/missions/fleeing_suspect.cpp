#include "missions/fleeing_suspect.h"

#include <algorithm>

#include "flow/vocabulary.h"
#include "platform/runtime.h"
#include "world/route_mover.h"

namespace dv::missions {

namespace {
constexpr float kCatchBraking = 10;  // m/s² lost once caught, as a caught criminal car does
}  // namespace

void FleeingSuspect::onFrame() {
  float dt = Time::delta();
  if (caught())
    speed = std::max(0.0f, speed - kCatchBraking * dt);
  else
    speed = world::accelerate(speed, maxSpeed, hizArtis, dt);
  current = world::followRoute(object(), waypoints, current, speed, {WPradius, DonusHizi}, dt);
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
  Smoke.setActive(false);
}

DV_SCRIPT(FleeingSuspect);

}  // namespace dv::missions
