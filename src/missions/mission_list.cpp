#include "missions/mission_list.h"

#include <algorithm>

#include "flow/vocabulary.h"
#include "platform/runtime.h"
#include "platform/settings_store.h"

namespace dv::missions {

void MissionList::onBegin() {
  // A fresh ladder has mission 1 open, as the ladder's own start stores it.
  int unlocked = std::max(1, settings().getInt(flow::keys::LevelsNew.name));
  for (int n = 1; n <= LevelsOyun::kMissionCount; ++n) Mission[n - 1].setActive(n <= unlocked);
}

void MissionList::play(int mission) {
  settings().setInt(flow::keys::LevelSec.name, mission);
  startLadder();
}

// The ladder picks its progress when no mission is chosen.
void MissionList::Continue() {
  settings().deleteKey(flow::keys::LevelSec.name);
  startLadder();
}

void MissionList::startLadder() {
  click.play();
  loading.setActive(true);
  Scenes::loadAsync(flow::scenes::Gorev);
}

DV_SCRIPT(MissionList);

}  // namespace dv::missions
