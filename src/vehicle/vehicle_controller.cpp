#include "vehicle/vehicle_controller.h"

#include <cmath>

#include "flow/options.h"
#include "platform/input.h"
#include "vehicle/motorbike_control.h"
#include "vehicle/rig.h"

namespace dv::vehicle {

namespace {
// A tilt inside the dead zone steers nothing; past it the rest of the travel steers from 0.
float tiltSteer(float tilt) {
  float dead = flow::optionFactor(flow::options::TiltDeadZone);
  float past = std::fabs(tilt) - dead;
  if (past <= 0 || dead >= 1) return 0;
  return std::copysign(past / (1 - dead), tilt) *
         flow::optionFactor(flow::options::TiltSensitivity);
}

// The second car's wheel models sit in its own frame as its colliders do; the others by world.
constexpr int kCarPlacedLocally = 1;
}  // namespace

// The order must stay the same as in models() and in the vehicle's wheel numbers, because the
// loops pair them by index.
std::array<SceneObject, Vehicle::kWheels> VehicleController::colliders() const {
  return {FrontLeftWheelCollider, FrontRightWheelCollider, RearLeftWheelCollider,
          RearRightWheelCollider};
}

std::array<SceneObject, Vehicle::kWheels> VehicleController::models() const {
  return {FrontLeftWheelTransform, FrontRightWheelTransform, RearLeftWheelTransform,
          RearRightWheelTransform};
}

// The package links each model to its collider and shows it; then the game's placement by the
// stored car, whichever car this is.
void VehicleController::onCreate() {
  auto wheel = colliders();
  auto model = models();
  for (SceneObject m : model) m.setActive(true);
  bool local = storedCar() == kCarPlacedLocally;
  for (int i = 0; i < Vehicle::kWheels; ++i) {
    if (local)
      model[i].setLocalPosition(wheel[i].localPosition());
    else
      model[i].setPosition(wheel[i].position());
  }
}

bool VehicleController::controlActive() const {
  auto* control = object().script<MotorbikeControl>();
  // A car without a MotorbikeControl script counts as active.
  return !control || control->activeControl;
}

void setDriverAboard(SceneObject car, bool aboard) {
  if (auto* controller = car.script<VehicleController>()) controller->canControl = aboard;
}

DriveInput VehicleController::playerInput() const {
  if (!canControl || !controlActive()) return {.handbrake = true};
  float steer = Input::value(inputs::steer) * flow::optionFactor(flow::options::Steering);
  switch (VehicleSettings::mobileController()) {
    case MobileController::SteeringWheel:
      steer += Input::value(inputs::steeringWheel) * flow::optionFactor(flow::options::Steering);
      break;
    case MobileController::Gyro:
      steer += tiltSteer(Input::value(inputs::tilt));
      break;
    case MobileController::TouchScreen:
      break;
  }
  return {.throttle = clamp01(Input::value(inputs::throttle)),
          .brake = clamp01(Input::value(inputs::brake)),
          .steer = clamp(steer, -1, 1),
          .handbrake = Input::value(inputs::handbrake) > 0.5f,
          .steerReturn = flow::optionFactor(flow::options::SteerReturn)};
}

void VehicleController::onFixedStep() { vehicle().drive(playerInput()); }

void VehicleController::onFrame() { placeWheelModels(); }

void VehicleController::placeWheelModels() {
  auto model = models();
  Vehicle car = vehicle();
  for (int i = 0; i < Vehicle::kWheels; ++i) {
    WheelPose w = car.wheel(i);
    model[i].setPosition(w.position);
    model[i].setRotation(w.rotation);
  }
}

void VehicleController::onHit(const Hit& hit) {
  if (useDamage && hit.impulse > kHardImpact) takeDamage(hit.impulse - kHardImpact);
  // The driver feels a crash or a ram in the controller, if he wants to.
  if (canControl && hit.impulse > kHardImpact && flow::option(flow::options::Rumble) == 1)
    Input::rumble(hit.impulse / kFullRumble, kRumbleSeconds);
}

void VehicleController::takeDamage(float impulse) {
  health = std::max(0.0f, health - impulse * kHealthPerImpulse);
  // Power falls in a straight line with health: 50 points leave 0.675 of it. The floor of 0 on
  // health keeps it from dropping below kWreckedPower.
  vehicle().setPower(lerp(kWreckedPower, 1, health / kFullHealth));
  // The isPlaying() test keeps later hits from starting the smoke again while it plays.
  if (health < kSmokeBelow && !smoke.isPlaying()) smoke.play();
}

void VehicleController::DamageKullan() { useDamage = true; }
// Stops further damage only; health and power already lost stay lost.
void VehicleController::DamageKullanNO() { useDamage = false; }

DV_SCRIPT(VehicleController);

}  // namespace dv::vehicle
