#include "vehicle/equipment_strip.h"

#include "platform/components.h"
#include "vehicle/tint.h"

namespace dv::vehicle {

void EquipmentStrip::onBegin() {
  unfolded_.clear();
  for (SceneObject b : buttons) unfolded_.push_back(b.rect().anchoredPosition());
  place();
}

void EquipmentStrip::Toggle() {
  open = !open;
  place();
}

// The buttons share the fold button's anchors and size, so its place hides them exactly.
void EquipmentStrip::place() {
  Vec2 folded = fold.rect().anchoredPosition();
  for (std::size_t i = 0; i < buttons.size() && i < unfolded_.size(); ++i)
    buttons[i].rect().setAnchoredPosition(open ? unfolded_[i] : folded);
  back.setActive(open);
  // The fold button follows the toggles' look: grey while the strip is out.
  open ? tintOn(fold.image()) : tintOff(fold.image());
}

DV_SCRIPT(EquipmentStrip);

}  // namespace dv::vehicle
