/*
 * Free functions map motion to pitch and loudness; each frame the script feeds them speed and turn
 * rate measured from the pose it saved the frame before. onBegin has to save the first pose, or
 * the first frame would measure a leap from a default one. Hits arrive separately through onHit
 * and use no saved motion.
 */
#include "vehicle/car_sound.h"

#include <cmath>

#include "platform/runtime.h"
#include "platform/vehicle.h"
#include "vehicle/vehicle_controller.h"

namespace dv::vehicle {

namespace {
constexpr float kIdlePitch = 0.7f, kTopPitch = 2.3f;  // of the recorded hum
constexpr float kSqueal = 0.25f;                 // squeal level below which the tyres are quiet
constexpr float kTouch = 300, kHeaviest = 9000;  // newton seconds: a knock's range
}  // namespace

EngineNote engineNote(float speed, float throttle, float topSpeed) {
  // The floor of 1 keeps a zero topSpeed from dividing by zero.
  float revs = clamp01(std::fabs(speed) / std::max(topSpeed, 1.0f));
  throttle = clamp01(throttle);
  // At half of topSpeed and full throttle, pitch is 0.7 + 0.8 + 0.15 = 1.65 and volume 0.3 + 0.15
  // + 0.4 = 0.85.
  return {kIdlePitch + (kTopPitch - kIdlePitch) * revs + 0.15f * throttle,
          0.3f + 0.3f * revs + 0.4f * throttle};
}

float tyreSqueal(float speed, float deceleration, float lateral, bool handbrake) {
  speed = std::fabs(speed);
  if (speed < 3) return 0;
  float braking = clamp01((deceleration - 6) / 6);
  float cornering = clamp01((std::fabs(lateral) - 5) / 5);
  float sliding = handbrake ? clamp01((speed - 3) / 8) : 0;
  // The strongest cause wins instead of the sum, so the level stays within 0..1.
  return std::max({braking, cornering, sliding});
}

float knockVolume(float impulse) {
  if (impulse < kTouch) return 0;
  return clamp(0.2f + 0.8f * (impulse - kTouch) / (kHeaviest - kTouch), 0.2f, 1.0f);
}

void CarSound::onBegin() {
  lastPosition_ = object().position();
  lastForward_ = object().forward();
  // Starting from the controller's current state keeps the door silent on the first frame.
  if (auto* controller = object().script<VehicleController>()) driverIn_ = controller->canControl;
  if (engine.exists() && !engine.isPlaying()) engine.play();
}

void CarSound::onFrame() {
  float dt = Time::delta();
  listenForDoor();
  // A stopped clock would divide by zero below; the door has been handled by now.
  if (dt <= 0) return;
  Vec3 position = object().position(), forward = object().forward();
  float speed = dot(position - lastPosition_, forward) / dt;
  Vec3 flatNow{forward.x, 0, forward.z}, flatBefore{lastForward_.x, 0, lastForward_.z};
  // Signed yaw rate in radians per second; dropping y first keeps slopes out of it.
  float turn = std::atan2(cross(flatBefore, flatNow).y, dot(flatBefore, flatNow)) / dt;
  // Absolute speeds make slowing in reverse count as braking too.
  float deceleration = (std::fabs(lastSpeed_) - std::fabs(speed)) / dt;
  Vehicle car(object());
  DriveInput input = car.exists() ? car.input() : DriveInput{};
  float target = tyreSqueal(speed, deceleration, speed * turn, input.handbrake);
  // Closes a fifth of the gap at 60 frames a second; the cap prevents overshoot on long frames.
  squeal_ += (target - squeal_) * std::min(1.0f, dt * 12);
  lastPosition_ = position;
  lastForward_ = forward;
  lastSpeed_ = speed;

  // A standing car's note does not change: the device is told only of a change one can hear.
  EngineNote note = engineNote(speed, input.throttle, topSpeed);
  if (std::fabs(note.pitch - heard_.pitch) > 0.005f ||
      std::fabs(note.volume - heard_.volume) > 0.005f) {
    engine.setPitch(note.pitch);
    engine.setVolume(note.volume);
    heard_ = note;
  }
  if (squeal_ < kSqueal) {
    if (tyres.isPlaying()) tyres.stop();
    return;
  }
  tyres.setVolume(squeal_);
  tyres.setPitch(0.9f + 0.2f * squeal_);
  if (!tyres.isPlaying()) tyres.play();
}

void CarSound::onHit(const Hit& hit) {
  float volume = knockVolume(hit.impulse);
  if (volume <= 0) return;
  knock.setVolume(volume);
  knock.setPitch(1.2f - 0.4f * volume);  // a heavier hit sounds deeper
  knock.play();
}

// The driver gets in or out: the controller lets him drive or holds the car braked.
void CarSound::listenForDoor() {
  auto* controller = object().script<VehicleController>();
  if (!controller || controller->canControl == driverIn_) return;
  driverIn_ = controller->canControl;
  door.play();
}

DV_SCRIPT(CarSound);

}  // namespace dv::vehicle
