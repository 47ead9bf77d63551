#include "world/barrier_arm.h"

#include <algorithm>

#include "flow/vocabulary.h"
#include "platform/runtime.h"

namespace dv::world {

void BarrierArm::onAnimStateEnter(std::string_view state) {
  if (state == flow::clips::Bariyer) target_ = openAngle;
  if (state == flow::clips::BariyerTers) target_ = 0;
}

void BarrierArm::onFrame() {
  if (angle_ == target_) return;
  float step = duration > 0 ? openAngle / duration * Time::delta() : openAngle;
  angle_ = angle_ < target_ ? std::min(target_, angle_ + step) : std::max(target_, angle_ - step);
  // A turn about +x by a negative angle lifts the arm's +z end.
  object().setLocalEulerAngles({-angle_, 0, 0});
}

DV_SCRIPT(BarrierArm);

}  // namespace dv::world
