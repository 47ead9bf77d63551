// RootMotionOff: on the officer's animation states that must not move him: while such a state
// plays, root motion is off on his animator.
#pragma once

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::onfoot {

class RootMotionOff : public SceneScript {
 public:
  void onAnimStateEnter(std::string_view state) override;
  void onAnimStateExit(std::string_view state) override;

  static void describe(Describe<RootMotionOff>&) {}
};

}  // namespace dv::onfoot
