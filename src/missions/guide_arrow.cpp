#include "missions/guide_arrow.h"

#include "platform/components.h"

namespace dv::missions {

void GuideArrow::onFrame() {
  SceneObject eye = Camera::drawing().object();
  bool guiding = objective && objective->target && eye &&
                 (objective->kind == TargetKind::Checkpoint || objective->kind == TargetKind::Finish);
  arrow.setActive(guiding);
  if (!guiding) return;
  // Level ahead of the camera whatever its pitch, so the arrow keeps its place in the view.
  Vec3 ahead = eye.forward();
  ahead.y = 0;
  Vec3 at = eye.position() + ahead.normalized() * kAhead - Vec3::up() * kBelow;
  Vec3 towards = objective->target.position() - at;
  towards.y = 0;
  arrow.setPositionAndRotation(at, lookRotation(towards));
}

DV_SCRIPT(GuideArrow);

}  // namespace dv::missions
