// GuideArrow: the checkpoint run's guide, a solid outlined arrow held in the lower part of the
// view that points along the ground at the next checkpoint (or a level's finish point); hidden
// when the run has nothing of the kind to reach. The gates' own arrows keep their targets.
#pragma once

#include "missions/objective.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::missions {

class GuideArrow : public SceneScript {
 public:
  static constexpr float kAhead = 4.0f;    // metres in front of the camera, along its view
  static constexpr float kDrop = 0.075f;   // metres below its line of sight per metre ahead
  static constexpr float kLean = -25;      // degrees about its right axis: the nose dips

  ScriptRef<Objective> objective;
  SceneObject arrow;  // shown while there is a gate to point at

  void onFrame() override;

  static void describe(Describe<GuideArrow>& d) {
    d.field("objective", &GuideArrow::objective).field("arrow", &GuideArrow::arrow);
  }
};

}  // namespace dv::missions
