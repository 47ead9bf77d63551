// MissionList: the mission list of the ladder's menu. It shows a button for each unlocked mission
// (1 to the stored ladder progress, at most 20); a button plays its mission, and the continue
// button plays on from the progress.
#pragma once

#include <array>

#include "missions/levels_oyun.h"
#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::missions {

class MissionList : public SceneScript {
 public:
  std::array<SceneObject, LevelsOyun::kMissionCount> Mission{};  // the buttons
  SceneObject loading;
  SoundSource click;

  void onBegin() override;
  void Continue();

  static void describe(Describe<MissionList>& d) {
    d.family("Mission", &MissionList::Mission)
        .field("loading", &MissionList::loading)
        .field("click", &MissionList::click)
        .actionFamily("Mission", "Play", LevelsOyun::kMissionCount, &MissionList::play)
        .action("Continue", &MissionList::Continue);
  }

 private:
  void play(int mission);
  void startLadder();
};

}  // namespace dv::missions
