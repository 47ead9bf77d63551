// DrivingScreen: keeps the driving screen in step with the car: the steering arrows or the wheel
// shown for the chosen mobile controller type (neither for tilt), and the reversing lamps lit
// while the followed car backs.
#pragma once

#include "platform/fields.h"
#include "platform/scene_script.h"
#include "vehicle/fren_system.h"
#include "vehicle/vehicle_camera.h"

namespace dv::vehicle {

class DrivingScreen : public SceneScript {
 public:
  static constexpr float kBacking = -0.5f;  // metres per second: slower than this is backing

  SceneObject arrows;
  SceneObject wheel;
  ScriptRef<FrenSystem> fren;
  ScriptRef<VehicleCamera> kamera;  // whose followed car is the one driven
  bool backing = false;

  void onFrame() override;

  static void describe(Describe<DrivingScreen>& d) {
    d.field("arrows", &DrivingScreen::arrows)
        .field("wheel", &DrivingScreen::wheel)
        .field("fren", &DrivingScreen::fren)
        .field("kamera", &DrivingScreen::kamera)
        .field("backing", &DrivingScreen::backing);
  }

 private:
  void showSteering();
  void lightReversing();
};

}  // namespace dv::vehicle
