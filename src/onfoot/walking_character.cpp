#include "onfoot/walking_character.h"

#include "flow/vocabulary.h"
#include "platform/runtime.h"
#include "platform/vehicle.h"

namespace dv::onfoot {

namespace {
constexpr float kMoving = 0.1f;  // of full deflection below which he stands

Vec3 flat(Vec3 v) { return Vec3{v.x, 0, v.z}.normalized(); }
}  // namespace

void WalkingCharacter::onFixedStep() {
  grounded = onGround();
  Vec3 move = wantedMove();
  walk(move);
  turn(move);
  animate(move);
  jump = false;
}

// Relative to the main camera's view, flattened onto the ground; at most full speed.
Vec3 WalkingCharacter::wantedMove() {
  if (!camera_.activeInHierarchy()) camera_ = findWithTag(flow::tags::MainCamera);
  Vec3 forward = camera_ ? flat(camera_.forward()) : Vec3::forward();
  Vec3 right = camera_ ? flat(camera_.right()) : Vec3::right();
  Vec3 move = forward * vertical + right * horizontal;
  return move.length() > 1 ? move.normalized() : move;
}

bool WalkingCharacter::onGround() const {
  RayHit hit;
  return PhysicsQuery::raycast(object().position(), -Vec3::up(), groundReach, hit, object());
}

// On the ground he walks as asked and may jump; in the air he keeps his flight.
void WalkingCharacter::walk(Vec3 move) {
  Body body = object().body();
  Vec3 v = body.velocity();
  if (grounded) {
    v.x = move.x * moveSpeed;
    v.z = move.z * moveSpeed;
    if (jump) v.y = jumpSpeed;
  }
  body.setVelocity(v);
  body.setAngularVelocity({});
}

// Upright always, heading towards the walk.
void WalkingCharacter::turn(Vec3 move) {
  Quat upright = lookRotation(flat(object().forward()));
  if (move.length() > kMoving)
    upright = nlerp(upright, lookRotation(flat(move)), turnSharpness * Time::fixedDelta());
  object().setRotation(upright);
}

void WalkingCharacter::animate(Vec3 move) {
  std::string_view state = !grounded                 ? clips::Jump
                           : move.length() > kMoving ? clips::Walk
                                                     : clips::Idle;
  if (animator.currentClip() != state) animator.play(state);
}

DV_SCRIPT(WalkingCharacter);

}  // namespace dv::onfoot
