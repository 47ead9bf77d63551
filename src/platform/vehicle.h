// The vehicle package the police car drives with: a raycast car on the physics engine (a body
// with four wheels, engine force with a top speed, brakes, reverse, handbrake, steering that
// ramps in and narrows with speed), the package's global mobile controller type, and the ray
// query its camera and the walking kit use against the scene.
#pragma once

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/scene_object.h"

namespace dv {

// How the touch screen steers: arrow buttons, tilting the phone, or a wheel the finger turns.
enum class MobileController { TouchScreen, Gyro, SteeringWheel };

struct VehicleSettings {
  // Global for the application's run; the package's default (arrow buttons) at every start.
  static MobileController mobileController();
  static void setMobileController(MobileController type);
};

// What the driver asks of a car, kept until changed. Throttle and brake 0..1; a brake held while
// the car stands or backs drives it backwards. Steer -1 (left) .. 1 (right) is the target the
// wheels turn towards at the car's steering rate.
struct DriveInput {
  float throttle = 0;
  float brake = 0;
  float steer = 0;
  bool handbrake = false;
  // The steering rate's factor while the wheels come back towards straight (the player's feel).
  float steerReturn = 1;
};

// A wheel as the car sees it now: where its centre is, how it is turned and spun, in world terms.
struct WheelPose {
  Vec3 position;
  Quat rotation;
  bool grounded = false;
};

// The raycast car on an object that carries a body. Wheels are numbered front left, front right,
// rear left, rear right.
class Vehicle : public ComponentHandle {
 public:
  static constexpr int kWheels = 4;
  using ComponentHandle::ComponentHandle;
  explicit Vehicle(SceneObject car) : ComponentHandle(car, 0) {}
  bool exists() const;
  void drive(const DriveInput& input);
  DriveInput input() const;
  // Metres per second along the car's forward axis; negative while backing.
  float forwardSpeed() const;
  // The front wheels' present steering, -1 .. 1 of full lock.
  float steering() const;
  WheelPose wheel(int i) const;
  // Damage takes power away: 1 is the healthy car, 0 no drive at all.
  float power() const;
  void setPower(float factor);
};

template <>
inline constexpr const char* kComponentName<Vehicle> = "vehicle";

// What a ray hit, for the engine's queries and the scripts' alike.
struct RayHit {
  SceneObject object;  // the collider's object
  SceneObject body;    // the object of its body, or the collider's own object
  Vec3 point;
  Vec3 normal;
  float distance = 0;  // metres along the ray from its origin
};

struct PhysicsQuery {
  // The nearest solid collider along the ray, skipping every collider of the body on `ignore`
  // (and of objects below it); triggers are never hit.
  static bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RayHit& hit,
                      SceneObject ignore = {});
};

}  // namespace dv
