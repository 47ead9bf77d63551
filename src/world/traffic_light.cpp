/*
 * Runs the light as a routine that waits, swaps lamps on both heads, moves the stop zone, and
 * finally starts itself again.
 */
#include "world/traffic_light.h"

namespace dv::world {

void TrafficLight::onBegin() { start(Example()); }

// Starting on red: yellow at 10 s, green at 12, yellow at 22, red at 24. Nothing is lit before the
// first wait, so the scene must begin with the first_ lamp on and the zone placed to match.
TimedRoutine TrafficLight::Example() {
  Lamp second = first_ == Lamp::Red ? Lamp::Green : Lamp::Red;
  co_await wait(kRedOrGreen);
  light(first_, Lamp::Yellow);
  co_await wait(kYellow);
  light(Lamp::Yellow, second);
  moveZone(second);
  co_await wait(kRedOrGreen);
  light(second, Lamp::Yellow);
  co_await wait(kYellow);
  light(Lamp::Yellow, first_);
  moveZone(first_);
  start(Example());
}

void TrafficLight::light(Lamp from, Lamp to) {
  setLamp(from, false);
  setLamp(to, true);
}

void TrafficLight::setLamp(Lamp lamp, bool lit) {
  SceneObject& a = lamp == Lamp::Red ? red : lamp == Lamp::Yellow ? yellow : green;
  SceneObject& b = lamp == Lamp::Red ? red2 : lamp == Lamp::Yellow ? yellow2 : green2;
  a.setActive(lit);
  b.setActive(lit);
}

// Not called for yellow, so the zone keeps its last place until the next red or green.
void TrafficLight::moveZone(Lamp showing) {
  Vec3 p = TrafikDur.localPosition();
  p.z = showing == Lamp::Red ? kStopZ : kPassZ;
  TrafikDur.setLocalPosition(p);
}

}  // namespace dv::world
