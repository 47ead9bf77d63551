// Objective: what the run asks the player to reach next, found afresh every frame: the checkpoint
// run's next gate, a numbered level's criminal car or finish point, or the ladder mission's
// nearest criminal car still to bust or its finish point. The guidance on the driving screen (the
// objective line, the guide arrow, the chase marker and pointer, the map) reads it.
#pragma once

#include "platform/fields.h"
#include "platform/math.h"
#include "platform/scene_script.h"

namespace dv::missions {

enum class RunKind { FreeDrive, CheckpointRun, Chase, Finish, Ladder, LadderFinish };
enum class TargetKind { None, Checkpoint, Criminal, Finish };

class Objective : public SceneScript {
 public:
  SceneObject checkpointLevels;  // the run's Level0 .. Level20
  SceneObject numberedLevels;    // the numbered levels' Level1 .. Level40
  SceneObject missions;          // the ladder's Level1 .. Level20
  SceneObject cars;              // the police cars, one of them active
  SceneObject officer;           // the officer on foot

  // What the frame found; no content sets these.
  RunKind run = RunKind::FreeDrive;
  int level = 0;  // as the player counts: the run's first level is 1
  int kills = 0;  // criminal cars the ladder mission asks for
  TargetKind kind = TargetKind::None;
  SceneObject target;
  int hitsLeft = 0;     // of the criminal car pointed at
  float distance = 0;   // metres from the player to the target
  SceneObject player;   // the police car, or the officer while on foot

  void onFrame() override;

  static void describe(Describe<Objective>& d) {
    d.field("checkpointLevels", &Objective::checkpointLevels)
        .field("numberedLevels", &Objective::numberedLevels)
        .field("missions", &Objective::missions)
        .field("cars", &Objective::cars)
        .field("officer", &Objective::officer)
        .field("level", &Objective::level)
        .field("target", &Objective::target)
        .field("hitsLeft", &Objective::hitsLeft)
        .field("distance", &Objective::distance);
  }

 private:
  void findPlayer();
  bool findCheckpoint();
  bool findNumberedLevel();
  bool findMission();
  void aim(TargetKind k, SceneObject at, int hits);
};

}  // namespace dv::missions
