// VehicleController: the vehicle package's per-car controller on a police car. It turns the
// player's inputs (keyboard and controller, pedals, and the steering of the chosen mobile
// controller type) into the car's drive, keeps the wheel models on their wheels, and, with its
// damage switch on, takes health down at hard impacts, which slows the car and makes it smoke.
// The game adds the wheel placement at creation and the two damage actions.
#pragma once

#include <array>

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"
#include "platform/vehicle.h"

namespace dv::vehicle {

// Virtual inputs the car reads: keyboard and controller write throttle, brake, steer and
// handbrake in every scheme; the on-screen wheel and the phone's tilt add their own steering.
namespace inputs {
inline constexpr std::string_view throttle = "throttle";
inline constexpr std::string_view brake = "brake";
inline constexpr std::string_view steer = "steer";
inline constexpr std::string_view handbrake = "handbrake";
inline constexpr std::string_view steeringWheel = "steeringWheel";
inline constexpr std::string_view tilt = "tilt";
}  // namespace inputs

class VehicleController : public SceneScript {
 public:
  static constexpr float kFullHealth = 100;
  static constexpr float kHardImpact = 4000;          // newton seconds: a crash, not a kerb
  static constexpr float kHealthPerImpulse = 0.004f;  // health points per newton second above it
  static constexpr float kFullRumble = 20000;         // newton seconds that shake at full strength
  static constexpr float kRumbleSeconds = 0.3f;
  static constexpr float kWreckedPower = 0.35f;  // of the engine left at no health
  static constexpr float kSmokeBelow = 60;       // health points under which the car smokes

  SceneObject FrontLeftWheelCollider;
  SceneObject FrontRightWheelCollider;
  SceneObject RearLeftWheelCollider;
  SceneObject RearRightWheelCollider;
  SceneObject FrontLeftWheelTransform;
  SceneObject FrontRightWheelTransform;
  SceneObject RearLeftWheelTransform;
  SceneObject RearRightWheelTransform;
  bool canControl = true;  // false while the driver is out: the car stands braked
  bool useDamage = false;  // the damage switch
  float health = kFullHealth;
  ParticleEffect smoke;       // plays once the damaged car smokes
  float cameraDistance = 6;   // metres behind the car the driving camera follows it
  float cameraHeight = 2.3f;  // metres above it

  void onCreate() override;
  void onFixedStep() override;
  void onFrame() override;
  void onHit(const Hit& hit) override;

  void DamageKullan();
  void DamageKullanNO();

  Vehicle vehicle() const { return Vehicle(object()); }
  // What the player asks of the car now; the handbrake alone while no one may drive it.
  DriveInput playerInput() const;

  static void describe(Describe<VehicleController>& d) {
    d.field("FrontLeftWheelCollider", &VehicleController::FrontLeftWheelCollider)
        .field("FrontRightWheelCollider", &VehicleController::FrontRightWheelCollider)
        .field("RearLeftWheelCollider", &VehicleController::RearLeftWheelCollider)
        .field("RearRightWheelCollider", &VehicleController::RearRightWheelCollider)
        .field("FrontLeftWheelTransform", &VehicleController::FrontLeftWheelTransform)
        .field("FrontRightWheelTransform", &VehicleController::FrontRightWheelTransform)
        .field("RearLeftWheelTransform", &VehicleController::RearLeftWheelTransform)
        .field("RearRightWheelTransform", &VehicleController::RearRightWheelTransform)
        .field("canControl", &VehicleController::canControl)
        .field("useDamage", &VehicleController::useDamage)
        .field("health", &VehicleController::health)
        .field("smoke", &VehicleController::smoke)
        .field("cameraDistance", &VehicleController::cameraDistance)
        .field("cameraHeight", &VehicleController::cameraHeight)
        .action("DamageKullan", &VehicleController::DamageKullan)
        .action("DamageKullanNO", &VehicleController::DamageKullanNO);
  }

 private:
  std::array<SceneObject, Vehicle::kWheels> colliders() const;
  std::array<SceneObject, Vehicle::kWheels> models() const;
  void placeWheelModels();
  bool controlActive() const;
  void takeDamage(float impulse);
};

// The driver gets out (false) or back in (true); while out the car stands braked. Beside
// switchOffControl, the one way a rule takes the player's control of a car away.
void setDriverAboard(SceneObject car, bool aboard);

}  // namespace dv::vehicle
