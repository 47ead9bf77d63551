// SokakLambasi: a street lamp that the police car knocks over; it disappears 10 seconds after
// the first hit (its fall is the physics of its body).
#pragma once

#include "platform/fields.h"
#include "platform/routine.h"
#include "platform/scene_script.h"

namespace dv::world {

class SokakLambasi : public SceneScript {
 public:
  static constexpr float kGoneAfter = 10;  // s after a hit by the police car

  void onHit(const Hit& hit) override;

  static void describe(Describe<SokakLambasi>&) {}

 private:
  TimedRoutine Example();
};

}  // namespace dv::world
