// CheckpointGenel: the set-up of the checkpoint run in the city. In the run's play mode it
// activates the level of the stored run counter and gives the countdown that level's time limit;
// its next-level action goes on to the next level, or to the garage after the last.
#pragma once

#include <array>

#include "missions/timer_script.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::missions {

class CheckpointGenel : public SceneScript {
 public:
  SceneObject Loading;
  ScriptRef<TimerScript> script;
  SceneObject car;                      // the police car in use, looked up at begin
  std::array<SceneObject, 21> Level{};  // Level0 .. Level20, inactive until chosen

  void onBegin() override;
  void NextLevel();

  static void describe(Describe<CheckpointGenel>& d) {
    d.field("Loading", &CheckpointGenel::Loading)
        .field("script", &CheckpointGenel::script)
        .field("car", &CheckpointGenel::car)
        .familyFrom("Level", 0, &CheckpointGenel::Level)
        .action("NextLevel", &CheckpointGenel::NextLevel);
  }

 private:
  void startLevel(int level);
};

}  // namespace dv::missions
