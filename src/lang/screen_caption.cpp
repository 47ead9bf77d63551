/*
 * Compares the stored language with the last one handled every frame and writes the text only on a
 * change.
 */
#include "lang/screen_caption.h"

#include "flow/vocabulary.h"
#include "lang/language.h"
#include "lang/screen_captions.h"
#include "platform/settings_store.h"

namespace dv::lang {

void ScreenCaption::write() {
  int stored = settings().getInt(flow::keys::dilSec.name);
  if (stored == written_) return;
  // Noted before the lookup, so an unknown key is tried once per change, not every frame.
  written_ = stored;
  const Caption* caption = screenCaption(key);
  if (!caption) return;
  Tongue tongue = stored == flow::dilsec::English ? Tongue::English : Tongue::Turkish;
  if (auto text = object().text(); text.exists()) text.setText(caption->in(tongue));
}

DV_SCRIPT(ScreenCaption);

}  // namespace dv::lang
