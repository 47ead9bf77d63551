/*
 * Puts the city's texts into the stored language; with none stored they stay as they are.
 */
#include "lang/language_oyun.h"

#include "flow/vocabulary.h"
#include "lang/language.h"

namespace dv::lang {

void LanguageOyun::onBegin() {
  if (auto stored = flow::storedTongue()) writeCaptions(kCityCaptions, text, *stored);
}

DV_SCRIPT(LanguageOyun);

}  // namespace dv::lang
