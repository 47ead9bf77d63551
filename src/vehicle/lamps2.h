// Lamps2: the light bar's chase. While its object is active the red lamps light 1, 2, 3 and the
// blue lamps 3, 2, 1 in steps of 0.1 s, with the small red and blue lamps in counter-beat.
#pragma once

#include "platform/fields.h"
#include "platform/routine.h"
#include "platform/scene_script.h"

namespace dv::vehicle {

class Lamps2 : public SceneScript {
 public:
  static constexpr float kStepSeconds = 0.1f;  // one step of the chase, scaled seconds

  SceneObject redLight1;
  SceneObject redLight2;
  SceneObject redLight3;
  SceneObject blueLight1;
  SceneObject blueLight2;
  SceneObject blueLight3;
  SceneObject redLightSmall;
  SceneObject blueLightSmall;

  void onEnabled() override;

  static void describe(Describe<Lamps2>& d) {
    d.field("redLight1", &Lamps2::redLight1)
        .field("redLight2", &Lamps2::redLight2)
        .field("redLight3", &Lamps2::redLight3)
        .field("blueLight1", &Lamps2::blueLight1)
        .field("blueLight2", &Lamps2::blueLight2)
        .field("blueLight3", &Lamps2::blueLight3)
        .field("redLightSmall", &Lamps2::redLightSmall)
        .field("blueLightSmall", &Lamps2::blueLightSmall);
  }

 private:
  TimedRoutine Example();
};

}  // namespace dv::vehicle
