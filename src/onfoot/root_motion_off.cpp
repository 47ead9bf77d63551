/*
 * Turns root motion off on entering a state and on again on leaving it, whatever it was before.
 */
#include "onfoot/root_motion_off.h"

#include "platform/components.h"

namespace dv::onfoot {

void RootMotionOff::onAnimStateEnter(std::string_view) {
  object().animation().setRootMotion(false);
}
void RootMotionOff::onAnimStateExit(std::string_view) { object().animation().setRootMotion(true); }

DV_SCRIPT(RootMotionOff);

}  // namespace dv::onfoot
