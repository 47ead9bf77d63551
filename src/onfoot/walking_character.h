// WalkingCharacter: the walking kit's character controller on the officer's capsule body. Each
// physics step it walks him along the main camera's view on the ground plane (vertical input
// along the camera's forward, horizontal along its right), turns him towards where he walks,
// jumps only from the ground, and plays the idle, walk and jump animations.
#pragma once

#include <string_view>

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::onfoot {

namespace clips {
inline constexpr std::string_view Idle = "Idle";
inline constexpr std::string_view Walk = "Walk";
inline constexpr std::string_view Jump = "Jump";
}  // namespace clips

class WalkingCharacter : public SceneScript {
 public:
  float moveSpeed = 4;        // metres per second at full deflection
  float jumpSpeed = 5;        // metres per second upwards at take-off
  float turnSharpness = 10;   // per second: how fast he turns towards his walk
  float groundReach = 1.05f;  // metres from his origin down within which he stands
  AnimationPlayer animator;

  // Written by the input script every frame; the jump flag is cleared after each physics step.
  float horizontal = 0;
  float vertical = 0;
  bool jump = false;
  bool grounded = false;

  void onFixedStep() override;

  static void describe(Describe<WalkingCharacter>& d) {
    d.field("moveSpeed", &WalkingCharacter::moveSpeed)
        .field("jumpSpeed", &WalkingCharacter::jumpSpeed)
        .field("turnSharpness", &WalkingCharacter::turnSharpness)
        .field("groundReach", &WalkingCharacter::groundReach)
        .field("animator", &WalkingCharacter::animator)
        .field("horizontal", &WalkingCharacter::horizontal)
        .field("vertical", &WalkingCharacter::vertical)
        .field("jump", &WalkingCharacter::jump)
        .field("grounded", &WalkingCharacter::grounded);
  }

 private:
  Vec3 wantedMove();
  bool onGround() const;
  void walk(Vec3 move);
  void turn(Vec3 move);
  void animate(Vec3 move);
  SceneObject camera_;
};

}  // namespace dv::onfoot
