// ArabaCrash: on the player's vehicle, ends the run at every hit on a building: the promotion
// panel moves on, the crash sounds, the fail menu shows, the player's control ends and the banner
// hides.
#pragma once

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"
#include "promo/ads_own.h"
#include "promo/banner_ads_new.h"
#include "vehicle/motorbike_control.h"

namespace dv::world {

class ArabaCrash : public SceneScript {
 public:
  SceneObject failMenu;
  ScriptRef<vehicle::MotorbikeControl> script;  // its player control is switched off
  SoundSource Crash;
  ScriptRef<promo::BannerAdsNew> bannerScript;
  ScriptRef<promo::AdsOwn> adsScript;

  void onHit(const Hit& hit) override;

  static void describe(Describe<ArabaCrash>& d) {
    d.field("failMenu", &ArabaCrash::failMenu)
        .field("script", &ArabaCrash::script)
        .field("Crash", &ArabaCrash::Crash)
        .field("bannerScript", &ArabaCrash::bannerScript)
        .field("adsScript", &ArabaCrash::adsScript);
  }

 private:
  void crash();
};

}  // namespace dv::world
