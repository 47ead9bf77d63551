// ArabaCrash: on the player's vehicle, ends the run at every hit on a building: the promotion
// panel moves on, the crash sounds, the fail menu shows and the banner hides.
#pragma once

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::world {

class ArabaCrash : public SceneScript {
 public:
  SceneObject failMenu;
  // The motorbike controller whose player control a crash switches off. This game has no
  // motorbike, so content leaves it empty and that step is skipped.
  SceneObject script;
  SoundSource Crash;
  SceneObject bannerScript;  // the object carrying the banner script, BannerAdsNew
  SceneObject adsScript;     // the object carrying the promotion panel script, AdsOwn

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
