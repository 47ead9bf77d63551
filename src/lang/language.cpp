/*
 * Each change applies one language and leaves lang naming the other, so repeated calls alternate.
 */
#include "lang/language.h"

#include "flow/vocabulary.h"
#include "platform/settings_store.h"

namespace dv::lang {

void Language::onCreate() {
  // Set to the stored language itself, since languageChange applies lang before moving it on.
  if (auto stored = flow::storedTongue()) lang = *stored == Tongue::Turkish ? 1 : 0;
  languageChange();
}

void Language::languageChange() {
  if (lang == 1) {
    apply(Tongue::Turkish);
  } else if (lang == 0) {
    apply(Tongue::English);
  }
  // Turkish takes lang from 1 to 2, wrapped here to 0, so English comes next.
  if (lang == 2) lang = 0;
}

void Language::apply(Tongue tongue) {
  bool turkish = tongue == Tongue::Turkish;
  settings().setInt(flow::keys::dilSec.name, flow::storedValue(tongue));
  lang += 1;
  writeCaptions(kGarageCaptions, text, tongue);
  EN.setActive(!turkish);
  TR.setActive(turkish);
}

DV_SCRIPT(Language);

}  // namespace dv::lang
