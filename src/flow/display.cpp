/*
 * Passes the header's fixed size and frame rate to the engine's screen.
 */
#include "flow/display.h"

#include "platform/runtime.h"

namespace dv::flow {

void requestDisplay() {
  Screen::setResolution(kScreenWidth, kScreenHeight, true);
  Screen::setTargetFrameRate(kTargetFrameRate);
}

}  // namespace dv::flow
