/*
 * Looks its caption up by name on each enable; an unknown name leaves the text untouched.
 */
#include "lang/hud_caption.h"

#include "lang/hud_captions.h"
#include "platform/components.h"

namespace dv::lang {

void HudCaption::onEnabled() {
  if (const Caption* c = namedCaption(caption)) object().text().setText(c->in(shownTongue()));
}

DV_SCRIPT(HudCaption);

}  // namespace dv::lang
