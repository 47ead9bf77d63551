// LevelsOyun: the mission ladder of twenty missions. At begin it picks the mission from the
// ladder's stored progress, shows its texts, activates its content and places the player; its
// success action moves the ladder on and plays again, and after the last mission it leaves for
// the ladder's menu.
#pragma once

#include <array>

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::missions {

class LevelsOyun : public SceneScript {
 public:
  static constexpr int kMissionCount = 20;

  SceneObject player;  // moved to the mission's start position
  UiText levelBelirt;  // the mission's name
  UiText coin;         // its reward
  UiText killedEnemy;  // its target count
  SceneObject loading;
  std::array<SceneObject, kMissionCount> Level{};  // each mission's content, inactive until chosen

  void onBegin() override;
  void LevelBasarili();
  void MainMenu();

  // The mission being played, 1 to 20, or 0 when none is.
  int mission() const { return mission_; }

  static void describe(Describe<LevelsOyun>& d) {
    d.field("player", &LevelsOyun::player)
        .field("levelBelirt", &LevelsOyun::levelBelirt)
        .field("coin", &LevelsOyun::coin)
        .field("killedEnemy", &LevelsOyun::killedEnemy)
        .field("loading", &LevelsOyun::loading)
        .family("Level", &LevelsOyun::Level)
        .action("LevelBasarili", &LevelsOyun::LevelBasarili)
        .action("MainMenu", &LevelsOyun::MainMenu);
  }

 private:
  void startMission(int n);
  void leaveForMenu();
  int mission_ = 0;
};

}  // namespace dv::missions
