// The platform's vehicle package calls: the Vehicle handle, the global mobile controller type and
// the ray query of the camera and the walking kit.
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/vehicle_component.h"
#include "platform/vehicle.h"

namespace dv {

namespace {

engine::VehicleComponent* carOf(const ComponentHandle& h) {
  return engine::World::current().component<engine::VehicleComponent>(
      h.object(), engine::ComponentKind::Vehicle, h.slot());
}

// The package's default at every start of the application.
MobileController gMobileController = MobileController::TouchScreen;

bool isAtOrBelow(SceneObject o, SceneObject root) {
  for (; o; o = o.parent())
    if (o == root) return true;
  return false;
}

constexpr int kMaxSkips = 16;           // colliders of the ignored object one ray may pass
constexpr float kSkipDistance = 0.01f;  // metres past a skipped hit the ray goes on from

}  // namespace

MobileController VehicleSettings::mobileController() { return gMobileController; }
void VehicleSettings::setMobileController(MobileController type) { gMobileController = type; }

bool Vehicle::exists() const { return carOf(*this) != nullptr; }

void Vehicle::drive(const DriveInput& input) {
  if (auto* c = carOf(*this)) c->input = input;
}

DriveInput Vehicle::input() const {
  auto* c = carOf(*this);
  return c ? c->input : DriveInput{};
}

float Vehicle::forwardSpeed() const {
  auto* c = carOf(*this);
  return c ? c->forwardSpeed() : 0.0f;
}

float Vehicle::steering() const {
  auto* c = carOf(*this);
  return c ? c->steering() : 0.0f;
}

WheelPose Vehicle::wheel(int i) const {
  auto* c = carOf(*this);
  return c ? c->wheel(i) : WheelPose{};
}

float Vehicle::power() const {
  auto* c = carOf(*this);
  return c ? c->power : 0.0f;
}

void Vehicle::setPower(float factor) {
  if (auto* c = carOf(*this)) c->power = clamp01(factor);
}

bool PhysicsQuery::raycast(Vec3 origin, Vec3 direction, float maxDistance, RayHit& hit,
                           SceneObject ignore) {
  engine::PhysicsWorld* physics = engine::PhysicsWorld::current();
  Vec3 d = direction.normalized();
  if (!physics || d == Vec3::zero()) return false;
  float travelled = 0;
  for (int i = 0; i < kMaxSkips && travelled < maxDistance; ++i) {
    RayHit h;
    if (!physics->raycast(origin + d * travelled, d, maxDistance - travelled, h)) return false;
    if (!ignore || !isAtOrBelow(h.object, ignore)) {
      hit = h;
      hit.distance += travelled;
      return true;
    }
    travelled += h.distance + kSkipDistance;
  }
  return false;
}

}  // namespace dv
