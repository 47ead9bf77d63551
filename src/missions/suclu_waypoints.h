// SucluWaypoints: the criminal car of a numbered level. It drives its circuit until the police
// car has rammed it as often as it has hit points: it smokes with one left, and at the last it
// slows to a stop, switches off the player's control, pays, unlocks the next level and shows the
// success panel two seconds later.
#pragma once

#include <vector>

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"
#include "promo/ads_own.h"
#include "promo/banner_ads_new.h"

namespace dv::missions {

class SucluWaypoints : public SceneScript {
 public:
  std::vector<SceneObject> waypoints;  // the circuit, driven in order and then from the first
  int current = 0;                     // the point being driven to
  float hizArtis = 2;                  // acceleration, m/s²
  float maxSpeed = 20;                 // m/s
  float speed = 0;                     // m/s
  float WPradius = 1.5f;               // m: a point this close counts as reached
  float DonusHizi = 3;                 // turning factor, per second
  bool stopdur = false;                // set by the catch: the car slows down
  float arabaHP = 2;                   // hits left
  SceneObject Smoke;                   // shown with one hit left
  SceneObject target;                  // hidden at the catch
  SoundSource hitSound;
  SceneObject Canvas1;    // a canvas of the play screen, hidden at the catch
  SceneObject scriptNew;  // the vehicle controller whose control the catch switches off
  SceneObject Success;    // the success panel
  ScriptRef<promo::BannerAdsNew> bannerScript;  // hidden at the catch
  ScriptRef<promo::AdsOwn> adsScript;           // moved on at the catch

  void onFrame() override;
  void onHit(const Hit& hit) override;
  void LevelGec();
  void ArabayiDurdur();
  void ArabaHareketEt();

  static void describe(Describe<SucluWaypoints>& d) {
    d.field("waypoints", &SucluWaypoints::waypoints)
        .field("current", &SucluWaypoints::current)
        .field("hizArtis", &SucluWaypoints::hizArtis)
        .field("maxSpeed", &SucluWaypoints::maxSpeed)
        .field("speed", &SucluWaypoints::speed)
        .field("WPradius", &SucluWaypoints::WPradius)
        .field("DonusHizi", &SucluWaypoints::DonusHizi)
        .field("stopdur", &SucluWaypoints::stopdur)
        .field("arabaHP", &SucluWaypoints::arabaHP)
        .field("Smoke", &SucluWaypoints::Smoke)
        .field("target", &SucluWaypoints::target)
        .field("hitSound", &SucluWaypoints::hitSound)
        .field("Canvas1", &SucluWaypoints::Canvas1)
        .field("scriptNew", &SucluWaypoints::scriptNew)
        .field("Success", &SucluWaypoints::Success)
        .field("bannerScript", &SucluWaypoints::bannerScript)
        .field("adsScript", &SucluWaypoints::adsScript)
        .action("LevelGec", &SucluWaypoints::LevelGec)
        .action("ArabayiDurdur", &SucluWaypoints::ArabayiDurdur)
        .action("ArabaHareketEt", &SucluWaypoints::ArabaHareketEt);
  }

 private:
  void slowDown();
  void caught();
  TimedRoutine showSuccess();
};

}  // namespace dv::missions
