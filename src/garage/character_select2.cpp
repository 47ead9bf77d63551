#include "garage/character_select2.h"

#include "flow/vocabulary.h"
#include "platform/settings_store.h"

namespace dv::garage {

void CharacterSelect2::onBegin() {
  int k = settings().getInt(flow::keys::whichCharacter.name);
  if (k >= 0 && k < static_cast<int>(karakter.size())) {
    characterAnim.setAvatar(Avatar[k]);
    karakter[k].setActive(true);
  }
  // Off and on again, so the animation controller starts afresh with its new mapping.
  object().setActive(false);
  object().setActive(true);
}

DV_SCRIPT(CharacterSelect2);

}  // namespace dv::garage
