// The vehicle package's car: a raycast vehicle on the body of its own object. Four wheel objects
// (front left, front right, rear left, rear right) mark where each wheel's centre sits with the
// suspension at rest; the body's origin is the car's centre of mass, so a chassis whose colliders
// sit above that origin rides with its weight low. Tuning is content; DriveInput is the driver.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "platform/vehicle.h"

namespace dv::engine {

class CarAction;
class PhysicsScene;

class VehicleComponent : public Component {
 public:
  std::vector<SceneObject> wheels;    // FL, FR, RL, RR
  float wheelRadius = 0.36f;          // metres
  float suspensionRestLength = 0.3f;  // metres, from the wheel's top mount to its centre at rest
  float suspensionTravel = 0.2f;      // metres the wheel may rise above its rest position
  float suspensionStiffness = 30;     // per second squared: spring force per metre per kilogram
  float dampingCompression = 4.5f;    // per second: damper force per m/s per kilogram
  float dampingRelaxation = 5.5f;
  float frictionSlip = 1.6f;       // grip: how far the tyre force may exceed the wheel's load
  float rollInfluence = 0.05f;     // 0 keeps side forces from rolling the car at all
  float engineForce = 5000;        // newtons at the wheels at full throttle, low speed
  float topSpeed = 50;             // metres per second
  float reverseSpeed = 7;          // metres per second
  float brakeForce = 3500;         // newtons per wheel at full brake
  float handbrakeForce = 5000;     // newtons per rear wheel
  float aeroDrag = 0.4f;           // newtons per (metre per second) squared
  float maxSteerAngle = 32;        // degrees of full lock at rest
  float steerAngleAtTopSpeed = 3;  // degrees: full lock never narrows below this
  float steerFadeSpeed = 4;        // metres per second at which full lock has halved
  float steerRate = 5;             // full locks per second the wheels turn at

  VehicleComponent();
  ~VehicleComponent() override;
  ComponentKind kind() const override { return ComponentKind::Vehicle; }
  void onActivated() override;
  void onDeactivated() override;
  std::optional<ComponentProblem> problem() const override;

  DriveInput input;
  float power = 1;  // 0..1 of the engine, taken down by damage

  float forwardSpeed() const;
  float steering() const;
  WheelPose wheel(int i) const;

  static void describe(Describe<VehicleComponent, Component>& d);

 private:
  std::unique_ptr<CarAction> action_;
  PhysicsScene* scene_ = nullptr;  // the scene whose dynamics world carries the action
};

void registerVehicleComponents();

}  // namespace dv::engine
