/*
 * Reads the stored language once and fills the captions from it; a value other than the two known
 * ones leaves the texts as they were.
 */
#include "lang/language_oyun.h"

#include "flow/vocabulary.h"
#include "lang/language.h"
#include "platform/settings_store.h"

namespace dv::lang {

void LanguageOyun::onBegin() {
  int stored = settings().getInt(flow::keys::dilSec.name);
  if (stored == kStoredTurkish) writeCaptions(kCityCaptions, text, Tongue::Turkish);
  if (stored == kStoredEnglish) writeCaptions(kCityCaptions, text, Tongue::English);
}

DV_SCRIPT(LanguageOyun);

}  // namespace dv::lang
