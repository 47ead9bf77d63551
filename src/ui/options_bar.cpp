/*
 * Finger positions become fractions of the bar's width, which the panel rounds to option steps.
 */
#include "ui/options_bar.h"

#include "ui/options_panel.h"

namespace dv::ui {

void OptionsBar::set(const Pointer& pointer) {
  auto* panel = options.script<OptionsPanel>();
  UiRect rect = object().rect();
  if (!panel || rect.screenSize().x <= 0) return;
  // Dragging past an end gives a share outside 0..1, which SetShare clamps.
  float share = (pointer.position.x - rect.screenMin().x) / rect.screenSize().x;
  panel->SetShare(row, share);
}

DV_SCRIPT(OptionsBar);

}  // namespace dv::ui
