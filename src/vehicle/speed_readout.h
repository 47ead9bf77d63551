// SpeedReadout: the digital readout beside the speedometer's dial: the police car's speed in
// km/h, whole, on the UI text of its object. The car is the active one tagged "Player", found
// again only when the one it had is gone or inactive.
#pragma once

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::vehicle {

class SpeedReadout : public SceneScript {
 public:
  static constexpr float kKmhPerMetrePerSecond = 3.6f;

  void onFrame() override;

  static void describe(Describe<SpeedReadout>&) {}

 private:
  SceneObject car_;
  int shown_ = -1;  // km/h last written
};

}  // namespace dv::vehicle
