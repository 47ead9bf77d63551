#include "garage/character_select.h"

#include <algorithm>

#include "flow/vocabulary.h"
#include "garage/garage.h"
#include "platform/settings_store.h"

namespace dv::garage {

// The display starts at the officer the player drives with, as the garage's car display does.
void CharacterSelect::onBegin() {
  int chosen = settings().getInt(flow::keys::whichCharacter.name);
  if (characterOwned(chosen)) sayi = chosen;
  refresh();
}

void CharacterSelect::GoRight() {
  ++sayi;
  refresh();
}

void CharacterSelect::GoLeft() {
  --sayi;
  refresh();
}

void CharacterSelect::refresh() {
  // The arrows stop at the ends.
  sayi = std::clamp(sayi, 0, static_cast<int>(karakter.size()) - 1);
  for (UiImage g : gosterge) g.setColor(kIndicatorIdle);
  for (int k = 0; k < static_cast<int>(karakter.size()); ++k) karakter[k].setActive(k == sayi);
  // An officer that was not bought is shown but never sent on a run.
  if (characterOwned(sayi)) settings().setInt(flow::keys::whichCharacter.name, sayi);
  gosterge[sayi].setColor(kIndicatorShown);
}

DV_SCRIPT(CharacterSelect);

}  // namespace dv::garage
