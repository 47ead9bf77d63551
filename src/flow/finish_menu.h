// FinishMenu: sits on a finish panel and freezes the game 4 seconds of game time after the panel
// is first shown (a pause in between delays the freeze).
#pragma once

#include "platform/fields.h"
#include "platform/routine.h"
#include "platform/scene_script.h"

namespace dv::flow {

class FinishMenu : public SceneScript {
 public:
  static constexpr float kFreezeAfter = 4;  // scaled seconds

  void onBegin() override;

  static void describe(Describe<FinishMenu>&) {}

 private:
  TimedRoutine Example();
};

}  // namespace dv::flow
