#include "world/siren_yield.h"

#include <cmath>

#include "flow/vocabulary.h"
#include "platform/runtime.h"
#include "world/waypoints.h"

namespace dv::world {

namespace {

bool nearLine(const std::vector<float>& lines, float v, float halfWidth) {
  for (float line : lines)
    if (std::abs(v - line) < halfWidth) return true;
  return false;
}

// The request a stop zone makes of the car: it brakes to a halt while the request stands.
void requestStop(SceneObject car, bool stop) {
  if (auto* wp = car.script<Waypoints>()) wp->hizEvet = wp->tekerYeni = stop;
}

}  // namespace

void SirenYield::onBegin() {
  police_ = findWithTag(flow::tags::Player);
  yields_.assign(cars.size(), {});
}

bool SirenYield::sirenOn() const { return sirens && (sirens->siren2 || sirens->siren3); }

bool SirenYield::inJunction(Vec3 p) const {
  return nearLine(roadsX, p.x, junctionHalfWidth) && nearLine(roadsZ, p.z, junctionHalfWidth);
}

void SirenYield::onFrame() {
  if (!police_) return;
  bool siren = sirenOn();
  Vec3 police = police_.position();
  for (std::size_t i = 0; i < cars.size(); ++i)
    if (cars[i].activeInHierarchy()) follow(cars[i], yields_[i], siren, police);
}

// Where the police car stands in the car's frame decides: behind it within reach, on its road,
// heading its way and closing in starts the halt; passed, silent or too long ends it.
void SirenYield::follow(SceneObject car, Yield& y, bool siren, Vec3 police) {
  Vec3 forward = car.forward(), offset = car.position() - police;
  float ahead = dot(offset, forward);  // m the car is ahead of the police car
  float across = std::abs(dot(offset, cross(Vec3::up(), forward)));
  bool behind = siren && ahead > 0 && ahead <= kReach && across <= kRoadHalfWidth &&
                dot(police_.forward(), forward) >= kSameWay;
  float gap = behind ? ahead : 0;
  bool closing = y.gap > 0 && gap > 0 && (y.gap - gap) >= kClosing * Time::delta();
  y.gap = gap;
  if (y.halting) {
    bool over = !siren || -ahead >= kPassedBy || Time::now() - y.since >= kLongest;
    if (over) stop(car, y);
    else requestStop(car, true);  // a stopper leaving the car's zone meanwhile lifts it
    return;
  }
  if (!behind) y.spent = false;
  if (behind && closing && !y.spent && !inJunction(car.position())) start(car, y);
}

void SirenYield::start(SceneObject car, Yield& y) {
  y.halting = y.spent = true;
  y.since = Time::now();
  requestStop(car, true);
}

// Ends the halt as a stopper leaving the car's zone does: whatever else is still in the zone
// asks again at the next physics step.
void SirenYield::stop(SceneObject car, Yield& y) {
  y.halting = false;
  requestStop(car, false);
}

DV_SCRIPT(SirenYield);

}  // namespace dv::world
