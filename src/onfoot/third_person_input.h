// ThirdPersonInput: the officer's on-foot controls. Every frame it hands the walking stick and the
// jump button to his walking controller and places the main camera on an orbit around him, which
// the camera stick turns; the orbit is fixed to the world, not to his facing.
#pragma once

#include <string_view>

#include "onfoot/joystick.h"
#include "onfoot/walking_character.h"
#include "platform/fields.h"
#include "platform/scene_script.h"
#include "ui/fixed_button.h"

namespace dv::onfoot {

class ThirdPersonInput : public SceneScript {
 public:
  static constexpr float kLookHeight = 2;  // metres above the officer the camera looks at
  static constexpr std::string_view kJumpInput = "jump";

  ScriptRef<Joystick> LeftJoystick;
  ScriptRef<ui::FixedButton> Button;
  ScriptRef<Joystick> RightJoyStick;
  ScriptRef<WalkingCharacter> Control;
  float CameraAngle = 180;     // degrees about the world's vertical
  float CameraAngleSpeed = 2;  // degrees a frame at full deflection
  float xBu = 0;               // metres: the camera's offset before the orbit turns it
  float yBu = 3.5f;
  float zBu = 5.1f;

  void onBegin() override;
  void onFrame() override;

  static void describe(Describe<ThirdPersonInput>& d) {
    d.field("LeftJoystick", &ThirdPersonInput::LeftJoystick)
        .field("Button", &ThirdPersonInput::Button)
        .field("RightJoyStick", &ThirdPersonInput::RightJoyStick)
        .field("Control", &ThirdPersonInput::Control)
        .field("CameraAngle", &ThirdPersonInput::CameraAngle)
        .field("CameraAngleSpeed", &ThirdPersonInput::CameraAngleSpeed)
        .field("xBu", &ThirdPersonInput::xBu)
        .field("yBu", &ThirdPersonInput::yBu)
        .field("zBu", &ThirdPersonInput::zBu);
  }

 private:
  void passControls();
  void turnOrbit();
  void placeCamera();
  SceneObject camera_;
};

}  // namespace dv::onfoot
