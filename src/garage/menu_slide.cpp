#include "garage/menu_slide.h"

#include "platform/runtime.h"

namespace dv::garage {

void MenuSlide::onBegin() { keepRestingPlace(); }

// The first clip may start before onBegin, when the menu is shown: the place is taken then, once.
void MenuSlide::keepRestingPlace() {
  if (placed_) return;
  rest_ = object().rect().anchoredPosition();
  placed_ = true;
}

void MenuSlide::onAnimStateEnter(std::string_view) {
  keepRestingPlace();
  elapsed_ = 0;
  object().rect().setAnchoredPosition(rest_ + from);
}

void MenuSlide::onFrame() {
  if (elapsed_ < 0) return;
  elapsed_ += Time::delta();
  float t = duration > 0 ? clamp01(elapsed_ / duration) : 1;
  // Eases out: quick at first, settling into place.
  float eased = 1 - (1 - t) * (1 - t);
  object().rect().setAnchoredPosition(rest_ + from * (1 - eased));
  if (t >= 1) elapsed_ = -1;
}

DV_SCRIPT(MenuSlide);

}  // namespace dv::garage
