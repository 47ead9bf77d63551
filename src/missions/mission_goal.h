// MissionGoal: the end of a ladder mission. It counts the criminal cars of the mission being
// played that have been busted and shows the success panel (whose button moves the ladder on)
// once the count reaches the mission's target. Missions without a target end at a finish point
// (MissionFinish) instead.
#pragma once

#include "missions/levels_oyun.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::missions {

class MissionGoal : public SceneScript {
 public:
  ScriptRef<LevelsOyun> ladder;
  SceneObject success;  // the success panel with its LevelBasarili button
  int busted = 0;       // criminal cars of the mission busted so far

  void onFrame() override;

  static void describe(Describe<MissionGoal>& d) {
    d.field("ladder", &MissionGoal::ladder)
        .field("success", &MissionGoal::success)
        .field("busted", &MissionGoal::busted);
  }

 private:
  bool shown_ = false;
};

// MissionFinish: the finish point of a ladder mission without a target: reaching it, by car or on
// foot, hides it and shows the success panel.
class MissionFinish : public SceneScript {
 public:
  SceneObject success;

  void onZoneEnter(SceneObject other) override;

  static void describe(Describe<MissionFinish>& d) { d.field("success", &MissionFinish::success); }
};

}  // namespace dv::missions
