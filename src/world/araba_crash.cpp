#include "world/araba_crash.h"

#include "flow/vocabulary.h"
#include "world/script_actions.h"

namespace dv::world {

void ArabaCrash::onHit(const Hit& hit) {
  if (hit.other.tag() == flow::tags::Bina) crash();
}

void ArabaCrash::crash() {
  callAction(adsScript, "AdsOwn", "NextAd");
  Crash.play();
  failMenu.setActive(true);
  callAction(bannerScript, "BannerAdsNew", "hideAd");
}

DV_SCRIPT(ArabaCrash);

}  // namespace dv::world
