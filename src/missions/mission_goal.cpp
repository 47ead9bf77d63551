/*
 * Both ways to end a ladder mission lead to a success panel: MissionGoal polls the mission's
 * content each frame, while MissionFinish waits for the player to enter its zone.
 */
#include "missions/mission_goal.h"

#include "flow/vocabulary.h"
#include "missions/mission_table.h"
#include "missions/suclu_car.h"

namespace dv::missions {

namespace {
// Counts the root and its descendants at any depth; starting afresh each time, it counts no car
// twice.
int bustedBelow(SceneObject root) {
  int count = 0;
  if (auto* car = root.script<SucluCar>(); car && car->isBusted()) ++count;
  for (std::size_t i = 0, n = root.childCount(); i < n; ++i) count += bustedBelow(root.child(i));
  return count;
}
}  // namespace

void MissionGoal::onFrame() {
  // 0 until the ladder has started a mission, so the two scripts may begin in either order.
  int n = ladder ? ladder->mission() : 0;
  if (shown_ || n == 0) return;
  int target = kMissions[n - 1].kills;
  if (target == 0) return;  // ends at its finish point
  busted = bustedBelow(ladder->Level[n - 1]);
  if (busted < target) return;
  shown_ = true;
  success.setActive(true);
}

void MissionFinish::onZoneEnter(SceneObject other) {
  if (other.tag() != flow::tags::Player && other.tag() != flow::tags::Oyuncu) return;
  object().setActive(false);
  success.setActive(true);
}

DV_SCRIPT(MissionGoal);
DV_SCRIPT(MissionFinish);

}  // namespace dv::missions
