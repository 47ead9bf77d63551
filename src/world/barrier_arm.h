// BarrierArm: swings the barrier's arm up while its animation player plays the opening clip
// ("Bariyer") and down for the closing one ("BariyerTers"), since the clips themselves move
// nothing. It sits on the arm, which turns about its own x axis at the post.
#pragma once

#include <string_view>

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::world {

class BarrierArm : public SceneScript {
 public:
  float openAngle = 80;  // degrees above level when open
  float duration = 1;    // seconds from closed to open, as long as the clips

  void onFrame() override;
  void onAnimStateEnter(std::string_view state) override;

  static void describe(Describe<BarrierArm>& d) {
    d.field("openAngle", &BarrierArm::openAngle).field("duration", &BarrierArm::duration);
  }

 private:
  float angle_ = 0;   // degrees above level now
  float target_ = 0;  // and where it swings to
};

}  // namespace dv::world
