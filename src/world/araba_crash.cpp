#include "world/araba_crash.h"

#include "flow/vocabulary.h"

namespace dv::world {

void ArabaCrash::onHit(const Hit& hit) {
  if (hit.other.tag() == flow::tags::Bina) crash();
}

// Nothing remembers an earlier crash: every hit runs all of it again.
void ArabaCrash::crash() {
  if (adsScript) adsScript->NextAd();
  Crash.play();
  failMenu.setActive(true);
  if (script) script->switchOff();
  if (bannerScript) bannerScript->hideAd();
}

DV_SCRIPT(ArabaCrash);

}  // namespace dv::world
