#include "vehicle/steering_wheel_turn.h"

#include <cmath>

#include "flow/vocabulary.h"
#include "platform/runtime.h"

namespace dv::vehicle {

namespace {
// Where each clip leaves the wheel, as a share of a full turn to the right.
struct ClipEnd {
  std::string_view clip;
  float share;
};
constexpr ClipEnd kClipEnds[] = {{flow::clips::DireksiyonSol, -1},
                                 {flow::clips::DireksiyonSolTers, 0},
                                 {flow::clips::DireksiyonSag, 1},
                                 {flow::clips::DireksiyonSagTers, 0}};
}  // namespace

void SteeringWheelTurn::onBegin() { rest_ = object().localRotation(); }

void SteeringWheelTurn::onAnimStateEnter(std::string_view state) {
  for (const ClipEnd& e : kClipEnds)
    if (e.clip == state) target_ = e.share * turnAngle;
}

// The wheel turns about its column, its own up axis, at the pace that ends with the clip.
void SteeringWheelTurn::onFrame() {
  if (angle == target_) return;
  float step = turnTime > 0 ? turnAngle / turnTime * Time::delta() : std::fabs(target_ - angle);
  angle = angle < target_ ? std::min(angle + step, target_) : std::max(angle - step, target_);
  object().setLocalRotation(rest_ * Quat::axisAngle(Vec3::up(), angle));
}

DV_SCRIPT(SteeringWheelTurn);

}  // namespace dv::vehicle
