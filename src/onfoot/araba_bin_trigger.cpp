/*
 * Both zone scripts send their stay and exit events through one shared helper, so the same tag
 * test decides whether either button changes.
 */
#include "onfoot/araba_bin_trigger.h"

#include "flow/vocabulary.h"

namespace dv::onfoot {

void showWhileOfficerInside(SceneObject button, SceneObject other, bool inside) {
  // Other tags leave the button untouched, so something else leaving the zone can't hide it while
  // the officer is still inside.
  if (other.tag() == flow::tags::Oyuncu) button.setActive(inside);
}

void ArabaBinTrigger::onZoneStay(SceneObject other) {
  showWhileOfficerInside(BinButton, other, true);
}
void ArabaBinTrigger::onZoneExit(SceneObject other) {
  showWhileOfficerInside(BinButton, other, false);
}

void ArabaBinTrigger::BlackScreenOynat() { BlackScreen.play(); }

// Only his position: he keeps the way he faces.
void ArabaBinTrigger::OyuncuTeleport() { karakter.setPosition(yer.position()); }

void ArabayaBin::onZoneStay(SceneObject other) {
  showWhileOfficerInside(ArabaBinButton, other, true);
}
void ArabayaBin::onZoneExit(SceneObject other) {
  showWhileOfficerInside(ArabaBinButton, other, false);
}

DV_SCRIPT(ArabaBinTrigger);
DV_SCRIPT(ArabayaBin);

}  // namespace dv::onfoot
