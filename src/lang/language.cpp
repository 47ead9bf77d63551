/*
 * Applies the language that lang names, stores it and steps lang on, so that the next
 * languageChange call gives the other one.
 */
#include "lang/language.h"

#include "flow/vocabulary.h"
#include "platform/settings_store.h"

namespace dv::lang {

void Language::onCreate() {
  int stored = settings().getInt(flow::keys::dilSec.name);
  // With any other stored value lang keeps its field value; the default 0 applies English and
  // stores that.
  if (stored == kStoredTurkish) lang = 1;
  if (stored == kStoredEnglish) lang = 0;
  languageChange();
}

void Language::languageChange() {
  if (lang == 1) {
    apply(Tongue::Turkish);
  } else if (lang == 0) {
    apply(Tongue::English);
  }
  if (lang == 2) lang = 0;
}

void Language::apply(Tongue tongue) {
  bool turkish = tongue == Tongue::Turkish;
  settings().setInt(flow::keys::dilSec.name, turkish ? kStoredTurkish : kStoredEnglish);
  // After Turkish, 1 becomes 2, which languageChange wraps to 0; after English, 0 becomes 1.
  lang += 1;
  writeCaptions(kGarageCaptions, text, tongue);
  EN.setActive(!turkish);
  TR.setActive(turkish);
}

DV_SCRIPT(Language);

}  // namespace dv::lang
