// The raycast car: Bullet's btRaycastVehicle on the body's rigid body, driven each physics step
// by the DriveInput the controller wrote. It rides the dynamics world as an action, so it runs
// inside the step, after the bodies have moved.
#include "engine/physics/vehicle_component.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/convert.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"

namespace dv::engine {

namespace {

constexpr float kStillSpeed = 0.5f;           // m/s below which the car counts as standing
constexpr float kRollingResistance = 0.015f;  // of the car's weight, while coasting
constexpr float kReverseShare = 0.5f;         // of the engine force, backing
constexpr float kTaper = 0.15f;               // of the top speed over which the force fades out
constexpr float kSweptRadius = 0.3f;          // metres: the continuous-collision sphere
constexpr float kCcdThreshold = 0.1f;         // metres a step beyond which the sweep runs
constexpr float kMaxSuspensionForce = 1e6f;   // newtons: never the limit of a car

// Wheel rays skip the car itself and every trigger.
class WheelRays : public btVehicleRaycaster {
  struct Nearest : btCollisionWorld::ClosestRayResultCallback {
    const btCollisionObject* self;
    Nearest(const btVector3& a, const btVector3& b, const btCollisionObject* me)
        : ClosestRayResultCallback(a, b), self(me) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return o != self && o->hasContactResponse();
    }
  };

 public:
  WheelRays(btCollisionWorld& world, const btCollisionObject& self) : world_(world), self_(self) {}
  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    Nearest ray = cast(from, to, 0);
    // The default test misses the faces of very large boxes; the other one finds them, with
    // rougher normals, so it only stands in.
    if (!ray.hasHit()) ray = cast(from, to, btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest);
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
  }

 private:
  Nearest cast(const btVector3& from, const btVector3& to, unsigned flags) {
    Nearest ray(from, to, &self_);
    ray.m_flags = flags;
    world_.rayTest(from, to, ray);
    return ray;
  }

  btCollisionWorld& world_;
  const btCollisionObject& self_;
};

PhysicsScene* currentScene() {
  PhysicsWorld* p = PhysicsWorld::current();
  return p ? &p->scene() : nullptr;
}

float moveTowards(float from, float to, float step) {
  return from < to ? std::min(from + step, to) : std::max(from - step, to);
}

}  // namespace

// The car's Bullet side. It binds to the body's rigid body at the first step it finds one.
class CarAction : public btActionInterface {
 public:
  explicit CarAction(VehicleComponent& car) : car_(car) {}

  void updateAction(btCollisionWorld* world, btScalar dt) override {
    if (!bind(*world)) return;
    steer(dt);
    drive(dt);
    vehicle_->updateVehicle(dt);
    // Bullet places the wheels before it casts their rays: placed again, they show this step.
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) vehicle_->updateWheelTransform(i, false);
  }
  void debugDraw(btIDebugDraw*) override {}

  void release() {
    vehicle_.reset();
    rays_.reset();
    chassis_ = nullptr;
  }
  btRaycastVehicle* vehicle() const { return vehicle_.get(); }
  float forwardSpeed() const {
    return chassis_ ? chassis_->getLinearVelocity().dot(forward()) : 0.0f;
  }
  float steering() const { return steer_; }

 private:
  btVector3 forward() const { return chassis_->getWorldTransform().getBasis().getColumn(2); }

  bool bind(btCollisionWorld& world) {
    PhysicsScene* scene = currentScene();
    auto* body = World::current().component<BodyComponent>(car_.owner(), ComponentKind::Body);
    btRigidBody* rigid = scene && body ? scene->rigidOf(*body) : nullptr;
    if (rigid != chassis_) release();
    if (!rigid || vehicle_) return vehicle_ != nullptr;
    chassis_ = rigid;
    rays_ = std::make_unique<WheelRays>(world, *rigid);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = car_.suspensionStiffness;
    tuning.m_suspensionCompression = car_.dampingCompression;
    tuning.m_suspensionDamping = car_.dampingRelaxation;
    tuning.m_maxSuspensionTravelCm = car_.suspensionTravel * 100;
    tuning.m_frictionSlip = car_.frictionSlip;
    tuning.m_maxSuspensionForce = kMaxSuspensionForce;
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, rigid, rays_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);
    addWheels(tuning);
    rigid->setCcdMotionThreshold(kCcdThreshold);
    rigid->setCcdSweptSphereRadius(kSweptRadius);
    return true;
  }

  // A wheel hangs from its mount, the rest length above where its object places its centre.
  void addWheels(const btRaycastVehicle::btVehicleTuning& tuning) {
    World& w = World::current();
    const Pose& car = w.worldPose(car_.owner());
    for (std::size_t i = 0; i < car_.wheels.size(); ++i) {
      Vec3 local = car.rotation.conjugate() * (w.worldPose(car_.wheels[i]).position - car.position);
      local.y += car_.suspensionRestLength;
      btWheelInfo& wheel =
          vehicle_->addWheel(toBt(local), {0, -1, 0}, {-1, 0, 0}, car_.suspensionRestLength,
                             car_.wheelRadius, tuning, i < 2);
      wheel.m_rollInfluence = car_.rollInfluence;
      // Bullet leaves these unset until the first ray, yet places the wheel by them before it.
      wheel.m_raycastInfo.m_suspensionLength = car_.suspensionRestLength;
      wheel.m_raycastInfo.m_isInContact = false;
      wheel.m_raycastInfo.m_groundObject = nullptr;
      vehicle_->updateWheelTransform(static_cast<int>(i), false);
    }
    settleWheels();
  }

  // Bullet leaves a new wheel's ray results unset until its first ray, yet places the wheel from
  // them in the same step: start every wheel hanging at rest, so its pose is known (and the same
  // in every run) from the first step on.
  void settleWheels() {
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
      btWheelInfo& wheel = vehicle_->getWheelInfo(i);
      vehicle_->updateWheelTransformsWS(wheel, false);
      wheel.m_raycastInfo.m_isInContact = false;
      wheel.m_raycastInfo.m_groundObject = nullptr;
      wheel.m_raycastInfo.m_contactPointWS = wheel.m_raycastInfo.m_hardPointWS;
    }
    vehicle_->resetSuspension();
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) vehicle_->updateWheelTransform(i, false);
  }

  // The wheels turn towards the asked lock at the steering rate; full lock narrows with speed.
  void steer(float dt) {
    float target = clamp(car_.input.steer, -1, 1);
    bool returning = std::fabs(target) < std::fabs(steer_) || target * steer_ < 0;
    float rate = car_.steerRate * (returning ? std::max(0.0f, car_.input.steerReturn) : 1.0f);
    steer_ = moveTowards(steer_, target, rate * dt);
    float speed = std::fabs(forwardSpeed());
    float lock = std::max(car_.steerAngleAtTopSpeed,
                          car_.maxSteerAngle * car_.steerFadeSpeed / (car_.steerFadeSpeed + speed));
    for (int i = 0; i < std::min(2, vehicle_->getNumWheels()); ++i)
      vehicle_->setSteeringValue(steer_ * lock * kDegToRad, i);
  }

  void drive(float dt) {
    float speed = forwardSpeed();
    float force = engineForce(speed);
    float brake = brakeForce(speed, force);
    int n = vehicle_->getNumWheels();
    for (int i = 0; i < n; ++i) {
      float b = brake;
      if (car_.input.handbrake && i >= 2) b = std::max(b, car_.handbrakeForce);
      // Bullet bounds a braking wheel's impulse per step, and ignores it on a driven wheel.
      vehicle_->applyEngineForce(b > 0 ? 0 : force / n, i);
      vehicle_->setBrake(b * dt, i);
    }
    btVector3 v = chassis_->getLinearVelocity();
    chassis_->applyCentralImpulse(-v * v.length() * car_.aeroDrag * dt);
  }

  // Full force up to near the top speed, fading to none at it; the brake pedal backs the car
  // once it stands.
  float engineForce(float speed) const {
    const DriveInput& in = car_.input;
    float top = car_.topSpeed * car_.power;
    if (in.throttle > 0 && speed > -kStillSpeed)
      return car_.engineForce * car_.power * in.throttle * clamp01((1 - speed / top) / kTaper);
    if (in.brake > 0 && speed < kStillSpeed && in.throttle <= 0)
      return -car_.engineForce * kReverseShare * in.brake *
             clamp01((1 + speed / car_.reverseSpeed) / kTaper);
    return 0;
  }

  float brakeForce(float speed, float force) const {
    const DriveInput& in = car_.input;
    if (in.brake > 0 && speed >= kStillSpeed) return car_.brakeForce * in.brake;
    if (in.throttle > 0 && speed <= -kStillSpeed) return car_.brakeForce * in.throttle;
    if (force != 0) return 0;
    // Standing with no input the car holds still; coasting it rolls out slowly.
    if (std::fabs(speed) < kStillSpeed) return car_.brakeForce;
    float mass = 1 / std::max(chassis_->getInvMass(), 1e-6f);
    return kRollingResistance * mass * kGravity / std::max(1, vehicle_->getNumWheels());
  }

  VehicleComponent& car_;
  btRigidBody* chassis_ = nullptr;
  std::unique_ptr<WheelRays> rays_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  float steer_ = 0;
};

VehicleComponent::VehicleComponent() : action_(std::make_unique<CarAction>(*this)) {}

VehicleComponent::~VehicleComponent() { onDeactivated(); }

void VehicleComponent::onActivated() {
  if (PhysicsScene* s = currentScene()) {
    s->dynamics().addAction(action_.get());
    scene_ = s;
  }
}

void VehicleComponent::onDeactivated() {
  if (scene_ && scene_ == currentScene()) scene_->dynamics().removeAction(action_.get());
  scene_ = nullptr;
  action_->release();
}

float VehicleComponent::forwardSpeed() const { return action_->forwardSpeed(); }
float VehicleComponent::steering() const { return action_->steering(); }

WheelPose VehicleComponent::wheel(int i) const {
  btRaycastVehicle* v = action_->vehicle();
  if (!v || i < 0 || i >= v->getNumWheels()) {
    if (i < 0 || i >= static_cast<int>(wheels.size())) return {};
    const Pose& p = World::current().worldPose(wheels[i]);
    return {p.position, p.rotation, false};
  }
  const btWheelInfo& w = v->getWheelInfo(i);
  const btTransform& t = w.m_worldTransform;
  return {fromBt(t.getOrigin()), fromBt(t.getRotation()), w.m_raycastInfo.m_isInContact};
}

std::optional<ComponentProblem> VehicleComponent::problem() const {
  if (wheels.size() != Vehicle::kWheels)
    return ComponentProblem{"wheels",
                            "needs four wheels: front left, front right, rear left, rear right"};
  for (auto [field, value] : {std::pair{"wheelRadius", wheelRadius},
                              {"topSpeed", topSpeed},
                              {"reverseSpeed", reverseSpeed},
                              {"steerFadeSpeed", steerFadeSpeed}})
    if (!(value > 0)) return ComponentProblem{field, "must be greater than 0"};
  return std::nullopt;
}

void VehicleComponent::describe(Describe<VehicleComponent, Component>& d) {
  d.field("wheels", &VehicleComponent::wheels)
      .field("wheelRadius", &VehicleComponent::wheelRadius)
      .field("suspensionRestLength", &VehicleComponent::suspensionRestLength)
      .field("suspensionTravel", &VehicleComponent::suspensionTravel)
      .field("suspensionStiffness", &VehicleComponent::suspensionStiffness)
      .field("dampingCompression", &VehicleComponent::dampingCompression)
      .field("dampingRelaxation", &VehicleComponent::dampingRelaxation)
      .field("frictionSlip", &VehicleComponent::frictionSlip)
      .field("rollInfluence", &VehicleComponent::rollInfluence)
      .field("engineForce", &VehicleComponent::engineForce)
      .field("topSpeed", &VehicleComponent::topSpeed)
      .field("reverseSpeed", &VehicleComponent::reverseSpeed)
      .field("brakeForce", &VehicleComponent::brakeForce)
      .field("handbrakeForce", &VehicleComponent::handbrakeForce)
      .field("aeroDrag", &VehicleComponent::aeroDrag)
      .field("maxSteerAngle", &VehicleComponent::maxSteerAngle)
      .field("steerAngleAtTopSpeed", &VehicleComponent::steerAngleAtTopSpeed)
      .field("steerFadeSpeed", &VehicleComponent::steerFadeSpeed)
      .field("steerRate", &VehicleComponent::steerRate);
}

void registerVehicleComponents() { registerComponent<VehicleComponent>("Vehicle"); }

}  // namespace dv::engine
