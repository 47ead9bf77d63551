/*
 * Moves the car along its route each frame and counts the player's rams down to the catch. The
 * catch sets a flag that later frames read to brake, while its payment and screen changes happen
 * at once and the success panel follows from a timed routine.
 */
#include "missions/suclu_waypoints.h"

#include <algorithm>

#include "flow/vocabulary.h"
#include "platform/runtime.h"
#include "platform/settings_store.h"
#include "vehicle/motorbike_control.h"
#include "world/route_mover.h"

namespace dv::missions {

namespace {
constexpr float kCatchBraking = 10;     // m/s² lost after the catch
constexpr float kReleasedTopSpeed = 8;  // m/s
constexpr int kCatchCoins = 500;
constexpr float kSuccessDelay = 2;  // scaled seconds from the catch to the success panel
}  // namespace

void SucluWaypoints::onFrame() {
  float dt = Time::delta();
  if (stopdur) slowDown();
  speed = world::accelerate(speed, maxSpeed, hizArtis, dt);
  current = world::followRoute(object(), waypoints, current, speed, {WPradius, DonusHizi}, dt);
}

void SucluWaypoints::slowDown() { speed = std::max(0.0f, speed - kCatchBraking * Time::delta()); }

void SucluWaypoints::onHit(const Hit& hit) {
  if (hit.other.tag() != flow::tags::Player) return;
  hitSound.play();
  arabaHP -= 1;
  // Exact comparisons let each stage come once: from 2, the first ram gives 1 and smoke, the
  // second 0 and the catch, and later ones go negative and match neither.
  if (arabaHP == 1)
    Smoke.setActive(true);
  else if (arabaHP == 0)
    caught();
}

void SucluWaypoints::caught() {
  stopdur = true;
  target.setActive(false);
  Canvas1.setActive(false);
  vehicle::switchOffControl(scriptNew);
  LevelGec();
  settings().addInt(flow::keys::coin.name, kCatchCoins);
  if (bannerScript) bannerScript->hideAd();
  if (adsScript) adsScript->NextAd();
  start(showSuccess());
}

TimedRoutine SucluWaypoints::showSuccess() {
  co_await wait(kSuccessDelay);
  Success.setActive(true);
}

void SucluWaypoints::LevelGec() {
  // A stored value below 1 is left alone; 3 becomes 4.
  if (settings().getInt(flow::keys::LevelsYeni.name) >= 1)
    settings().addInt(flow::keys::LevelsYeni.name, 1);
}

void SucluWaypoints::ArabayiDurdur() {
  maxSpeed = 0;
  speed = 0;
}

// Only the limit is set here; the speed itself is left to onFrame.
void SucluWaypoints::ArabaHareketEt() { maxSpeed = kReleasedTopSpeed; }

DV_SCRIPT(SucluWaypoints);

}  // namespace dv::missions
