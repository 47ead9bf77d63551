/*
 * Attaches this object once, at begin; a later change of car is not followed.
 */
#include "world/follow_player.h"

#include "flow/vocabulary.h"

namespace dv::world {

void FollowPlayer::onBegin() {
  SceneObject car = findWithTag(flow::tags::Player);
  if (!car) return;
  object().setParent(car);
  // Set after parenting, so zero means the car's own origin.
  object().setLocalPosition(Vec3::zero());
}

DV_SCRIPT(FollowPlayer);

}  // namespace dv::world
