#include "missions/guide_arrow.h"

#include "platform/components.h"

namespace dv::missions {

void GuideArrow::onFrame() {
  SceneObject eye = Camera::drawing().object();
  bool guiding = objective && objective->target && eye &&
                 (objective->kind == TargetKind::Checkpoint || objective->kind == TargetKind::Finish);
  arrow.setActive(guiding);
  if (!guiding) return;
  // A fixed place in the view, whatever the camera's height and pitch: just over the car in the
  // follow view, just over the dashboard in the cockpit.
  Vec3 at = eye.position() + eye.forward() * kAhead - eye.up() * (kAhead * kDrop);
  Vec3 towards = objective->target.position() - at;
  towards.y = 0;
  // Leaning forward shows its face to a camera that sits low, as the cockpit's does.
  arrow.setPositionAndRotation(at, lookRotation(towards) * Quat::axisAngle(Vec3::right(), kLean));
}

DV_SCRIPT(GuideArrow);

}  // namespace dv::missions
