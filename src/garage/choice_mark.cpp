#include "garage/choice_mark.h"

#include "platform/components.h"
#include "platform/settings_store.h"

namespace dv::garage {

// The mark shares the swatches' parent and anchors; its pivot at the centre and theirs at the
// top-left corner, so it is centred on the chosen one.
void ChoiceMark::onFrame() {
  int chosen = settings().getInt(key);
  bool known = chosen >= 0 && chosen < static_cast<int>(choices.size());
  mark.setActive(known);
  if (!known) return;
  UiRect swatch = choices[static_cast<std::size_t>(chosen)].rect();
  mark.rect().setAnchoredPosition(swatch.anchoredPosition() + swatch.size() * 0.5f);
}

DV_SCRIPT(ChoiceMark);

}  // namespace dv::garage
