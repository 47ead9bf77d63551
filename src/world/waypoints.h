// Waypoints: a traffic car driving a closed route of points, braking while something that must
// not be run over is inside its zone, honking at the player at random, and pulled over and let
// go by the traffic stop through its actions.
#pragma once

#include <vector>

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::world {

class Waypoints : public SceneScript {
 public:
  static constexpr float kBraking = 25;       // m/s², while a stop request is in effect
  static constexpr float kReleasedSpeed = 8;  // m/s, top speed after ArabaHareketEt

  bool hiz = false;  // braking this frame
  std::vector<SceneObject> waypoints;
  int current = 0;
  float hizArtis = 2;     // m/s²
  float maxSpeed = 20;    // m/s
  float speed = 0;        // m/s
  float WPradius = 1.5f;  // m
  float DonusHizi = 3;    // turning factor per second
  bool tekerYeni = false;
  float tekerSec = 0;
  bool hizEvet = false;  // stop request from the zone hooks
  bool hasPlayed = false;
  bool bune = false;
  SoundSource horn;
  int sayi = 0;  // last horn draw: 0 honks

  void onFrame() override;
  void onZoneEnter(SceneObject other) override;
  void onZoneStay(SceneObject other) override;
  void onZoneExit(SceneObject other) override;
  // Switched off, the car's zone contacts end unheard: its stop request ends with them, and
  // whatever still stands in the zone when it wakes asks again at the next physics step.
  void onDisabled() override;

  // Safe on any car at any time: they only set this car's own fields.
  void ArabayiDurdur();
  void ArabaHareketEt();
  void TekeriDurdur();
  void TekeriHareketEt();

  static void describe(Describe<Waypoints>& d) {
    d.field("hiz", &Waypoints::hiz)
        .field("waypoints", &Waypoints::waypoints)
        .field("current", &Waypoints::current)
        .field("hizArtis", &Waypoints::hizArtis)
        .field("maxSpeed", &Waypoints::maxSpeed)
        .field("speed", &Waypoints::speed)
        .field("WPradius", &Waypoints::WPradius)
        .field("DonusHizi", &Waypoints::DonusHizi)
        .field("tekerYeni", &Waypoints::tekerYeni)
        .field("tekerSec", &Waypoints::tekerSec)
        .field("hizEvet", &Waypoints::hizEvet)
        .field("hasPlayed", &Waypoints::hasPlayed)
        .field("bune", &Waypoints::bune)
        .field("horn", &Waypoints::horn)
        .field("sayi", &Waypoints::sayi)
        .action("ArabayiDurdur", &Waypoints::ArabayiDurdur)
        .action("ArabaHareketEt", &Waypoints::ArabaHareketEt)
        .action("TekeriDurdur", &Waypoints::TekeriDurdur)
        .action("TekeriHareketEt", &Waypoints::TekeriHareketEt);
  }

 private:
  void updateSpeed(float dt);
  void drawHorn();
};

}  // namespace dv::world
