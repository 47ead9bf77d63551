/*
 * The stored language picks one of two strings at begin, and each kind of text the object carries
 * is tried on its own, so an object with both gets it twice.
 */
#include "missions/mission_caption.h"

#include "flow/vocabulary.h"
#include "lang/language.h"
#include "platform/settings_store.h"

namespace dv::missions {

void MissionCaption::onBegin() {
  int stored = settings().getInt(flow::keys::dilSec.name);
  if (stored != lang::kStoredTurkish && stored != lang::kStoredEnglish) return;
  const std::string& caption = stored == lang::kStoredTurkish ? tr : en;
  if (auto text = object().text(); text.exists()) text.setText(caption);
  if (auto label = object().label3D(); label.exists()) label.setText(caption);
}

DV_SCRIPT(MissionCaption);

}  // namespace dv::missions
