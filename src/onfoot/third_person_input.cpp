#include "onfoot/third_person_input.h"

#include "flow/options.h"
#include "flow/vocabulary.h"
#include "platform/input.h"
#include "platform/settings_store.h"

namespace dv::onfoot {

void ThirdPersonInput::onBegin() { Control = ScriptRef<WalkingCharacter>(object()); }

void ThirdPersonInput::onFrame() {
  passControls();
  turnOrbit();
  placeCamera();
}

void ThirdPersonInput::passControls() {
  WalkingCharacter* walker = Control.get();
  if (!walker) return;
  // Keys and controllers jump through the "jump" input, as the button does under a finger.
  walker->jump = (Button && Button->Pressed) || Input::value(kJumpInput) > 0.5f;
  walker->horizontal = LeftJoystick ? LeftJoystick->Horizontal() : 0;
  walker->vertical = LeftJoystick ? LeftJoystick->Vertical() : 0;
}

// Per frame, not per second: the orbit turns faster at a higher frame rate. The player's camera
// speed, once chosen, replaces the scene's.
void ThirdPersonInput::turnOrbit() {
  if (settings().hasKey(flow::options::CameraSpeed.key))
    CameraAngleSpeed = static_cast<float>(flow::option(flow::options::CameraSpeed)) / 10.0f;
  if (RightJoyStick) CameraAngle += RightJoyStick->Horizontal() * CameraAngleSpeed;
}

void ThirdPersonInput::placeCamera() {
  if (!camera_.activeInHierarchy()) camera_ = findWithTag(flow::tags::MainCamera);
  SceneObject camera = camera_;
  Vec3 officer = object().position();
  camera.setPosition(officer + Quat::axisAngle(Vec3::up(), CameraAngle) * Vec3{xBu, yBu, zBu});
  camera.lookAt(officer + Vec3::up() * kLookHeight);
}

DV_SCRIPT(ThirdPersonInput);

}  // namespace dv::onfoot
