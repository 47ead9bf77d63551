/*
 * Every frame drives the car along its circuit, and events change what that drive works with. The
 * player entering its zone swaps in the flight limits, and the hit that brings arabaHP to 0 starts
 * the busted scene, which MissionGoal counts through isBusted.
 */
#include "missions/suclu_car.h"

#include "flow/vocabulary.h"
#include "platform/runtime.h"
#include "world/route_mover.h"

namespace dv::missions {

namespace {
constexpr float kWheelSpin = 250;     // degrees per second about each wheel's own x axis
constexpr float kBustedScale = 0.5f;  // time scale of the busted scene
constexpr float kBustedLength = 2;    // scaled seconds
}  // namespace

void SucluCar::onFrame() {
  float dt = Time::delta();
  if (!tekerYeni) spinWheels();
  speed = world::accelerate(speed, maxSpeed, hizArtis, dt);
  current = world::followRoute(object(), waypoints, current, speed, {WPradius, DonusHizi}, dt);
}

void SucluCar::spinWheels() {
  for (SceneObject wheel : teker) wheel.rotateAbout(Vec3::right(), kWheelSpin * Time::delta());
}

void SucluCar::onZoneEnter(SceneObject other) {
  if (other.tag() != flow::tags::Player) return;
  // Nothing puts the old limits back, so the car keeps fleeing after the player has left the zone.
  maxSpeed = maxKacOlsun;
  hizArtis = hizArtisKacOlsun;
}

void SucluCar::onHit(const Hit& hit) {
  if (hit.other.tag() != flow::tags::Player) return;
  arabaHP -= 1;
  // Only exactly 0 passes: a later hit gives -1, so the scene cannot start twice.
  if (arabaHP != 0) return;
  bustedSceneBegun_ = true;
  start(Example());
}

TimedRoutine SucluCar::Example() {
  smoke.play();
  arrow.setActive(false);
  tekerYeni = true;
  cam1.setActive(false);
  cam2.setActive(true);
  canvasUI.setActive(false);
  busted.setActive(true);
  Time::setScale(kBustedScale);
  // Scaled time: 2 seconds at scale 0.5 last 4 real seconds.
  co_await wait(kBustedLength);
  cam1.setActive(true);
  cam2.setActive(false);
  canvasUI.setActive(true);
  busted.setActive(false);
  Time::setScale(1);
}

DV_SCRIPT(SucluCar);

}  // namespace dv::missions
