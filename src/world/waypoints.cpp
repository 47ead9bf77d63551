/*
 * Each frame changes the car's speed, drives it along its route through followRoute and then takes
 * over the stop request. The zone hooks raise and drop that request in hizEvet, while the actions
 * work beside them on maxSpeed, speed and tekerYeni.
 */
#include "world/waypoints.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "flow/vocabulary.h"
#include "platform/runtime.h"
#include "world/player_tags.h"
#include "world/route_mover.h"

namespace dv::world {

namespace {
// What a traffic car stops for; the player's two tags also make it honk on entry.
constexpr std::array kStopTags = {flow::tags::BotCar, flow::tags::Oyuncu, flow::tags::Player,
                                  flow::tags::Human, flow::tags::TrafikDur};

bool stopsFor(SceneObject other) {
  return std::find(kStopTags.begin(), kStopTags.end(), other.tag()) != kStopTags.end();
}
}  // namespace

void Waypoints::onFrame() {
  float dt = Time::delta();
  updateSpeed(dt);
  current = followRoute(object(), waypoints, current, speed, {WPradius, DonusHizi}, dt);
  // Copied after the speed step, so a new request starts braking with the next frame's
  // updateSpeed.
  hiz = hizEvet;
}

void Waypoints::updateSpeed(float dt) {
  if (hiz)
    speed = std::max(0.0f, speed - kBraking * dt);
  else
    speed = accelerate(speed, maxSpeed, hizArtis, dt);
}

void Waypoints::onZoneEnter(SceneObject other) {
  if (!isPlayer(other)) return;
  hizEvet = tekerYeni = true;
  drawHorn();
}

void Waypoints::onZoneStay(SceneObject other) {
  if (stopsFor(other)) hizEvet = tekerYeni = true;
}

void Waypoints::onZoneExit(SceneObject other) {
  // Clears the request even if something else is still inside; onZoneStay then raises it again.
  if (stopsFor(other)) hizEvet = tekerYeni = false;
}

void Waypoints::onDisabled() { hizEvet = tekerYeni = false; }

void Waypoints::drawHorn() {
  sayi = Random::range(0, 2);
  if (sayi == 0) horn.play();
}

// maxSpeed must go to 0 too, or updateSpeed would speed the car up again.
void Waypoints::ArabayiDurdur() { maxSpeed = speed = 0; }
void Waypoints::ArabaHareketEt() { maxSpeed = kReleasedSpeed; }
void Waypoints::TekeriDurdur() { tekerYeni = true; }
void Waypoints::TekeriHareketEt() { tekerYeni = false; }

DV_SCRIPT(Waypoints);

}  // namespace dv::world
