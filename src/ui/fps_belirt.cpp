/*
 * Passes flow::kTargetFrameRate to the screen once, at creation, with no per-frame work.
 */
#include "ui/fps_belirt.h"

#include "flow/display.h"
#include "platform/runtime.h"

namespace dv::ui {

void FpsBelirt::onCreate() { Screen::setTargetFrameRate(flow::kTargetFrameRate); }

DV_SCRIPT(FpsBelirt);

}  // namespace dv::ui
