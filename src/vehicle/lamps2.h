// Lamps2: the light bar's chase. While its object is active the red lamps light 1, 2, 3 and the
// blue lamps 3, 2, 1 in steps of 0.1 s, with the small red and blue lamps in counter-beat.
#pragma once

#include <array>

#include "platform/fields.h"
#include "platform/routine.h"
#include "platform/scene_script.h"

namespace dv::vehicle {

class Lamps2 : public SceneScript {
 public:
  static constexpr float kStepSeconds = 0.1f;  // one step of the chase, scaled seconds

  std::array<SceneObject, 3> redLight;   // redLight1 .. redLight3
  std::array<SceneObject, 3> blueLight;  // blueLight1 .. blueLight3
  SceneObject redLightSmall;
  SceneObject blueLightSmall;

  void onEnabled() override;

  static void describe(Describe<Lamps2>& d) {
    d.family("redLight", &Lamps2::redLight)
        .family("blueLight", &Lamps2::blueLight)
        .field("redLightSmall", &Lamps2::redLightSmall)
        .field("blueLightSmall", &Lamps2::blueLightSmall);
  }

 private:
  TimedRoutine Example();
  void showStep(std::size_t step);
};

}  // namespace dv::vehicle
