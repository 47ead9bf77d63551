// The physics components: joining and leaving the simulation, the body's calls from scripts, and
// the checks content loading makes on their values.
#include "engine/physics/physics_components.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "engine/core/world.h"
#include "engine/physics/convert.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/vehicle_component.h"

namespace dv::engine {

namespace {

PhysicsScene* currentScene() {
  PhysicsWorld* p = PhysicsWorld::current();
  return p ? &p->scene() : nullptr;
}

// Beyond these Bullet's arithmetic runs out and poses turn into NaN within seconds.
struct Range {
  float least, most;
  const char* text;
};
constexpr Range kSize{0.001f, 10000, "0 (flat) or from 0.001 to 10,000 m"};
constexpr Range kMass{BodyComponent::kLeastMass, 1e6f,
                      "0 (a body that does not move) or from 1 to 1,000,000 kg"};
constexpr Range kDrag{0, 1000, "from 0 to 1,000 per second"};

// The first of the named values that is neither 0 nor in its range, as a problem of that field.
std::optional<ComponentProblem> outOfRange(
    std::initializer_list<std::pair<const char*, float>> values, const Range& range) {
  for (auto [field, value] : values)
    if (value != 0 && !(value >= range.least && value <= range.most))
      return ComponentProblem{field, std::string("must be ") + range.text};
  return std::nullopt;
}

bool ownerActive(const Component& c) {
  const ObjectRecord* r = World::current().record(c.owner());
  return r && r->activeInHierarchy;
}

}  // namespace

ColliderComponent::~ColliderComponent() {
  if (record_) scene_->remove(*this);
}

void ColliderComponent::onActivated() {
  if (PhysicsScene* s = currentScene()) s->add(*this);
}

void ColliderComponent::onDeactivated() {
  if (record_) scene_->remove(*this);
}

// The body a collider belongs to may have changed.
void ColliderComponent::onReparented() {
  if (record_) scene_->reclaim(*this);
}

// Disabling ends the collider's pairs as deactivation does.
void ColliderComponent::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled)
    onDeactivated();
  else if (ownerActive(*this))
    onActivated();
}

BodyComponent::~BodyComponent() {
  if (record_) scene_->remove(*this);
}

void BodyComponent::onActivated() {
  if (PhysicsScene* s = currentScene()) s->add(*this);
}

void BodyComponent::onDeactivated() {
  if (record_) scene_->remove(*this);
}

// An inactive body reads still and takes no pushes. Angular velocities are in radians per second.
Vec3 BodyComponent::velocity() const {
  if (!record_) return {};
  return dynamic() ? fromBt(record_->rigid->getLinearVelocity())
                   : scene_->kinematicVelocity(*record_);
}

void BodyComponent::setVelocity(Vec3 v) {
  if (record_ && dynamic()) record_->rigid->setLinearVelocity(toBt(v));
}

Vec3 BodyComponent::angularVelocity() const {
  return record_ && dynamic() ? fromBt(record_->rigid->getAngularVelocity()) : Vec3{};
}

void BodyComponent::setAngularVelocity(Vec3 v) {
  if (record_ && dynamic()) record_->rigid->setAngularVelocity(toBt(v));
}

// Both ways the body starts from rest: held where it is, or released with no stale velocity.
void BodyComponent::setKinematic(bool on) {
  frozenByRule_ = on;
  if (kinematic == on) return;
  kinematic = on;
  if (record_) scene_->motionChanged(*record_);
}

void BodyComponent::addForce(Vec3 force) {
  if (record_ && dynamic()) record_->rigid->applyCentralForce(toBt(force));
}

void BodyComponent::addImpulse(Vec3 impulse) {
  if (record_ && dynamic()) record_->rigid->applyCentralImpulse(toBt(impulse));
}

std::optional<ComponentProblem> BoxCollider::problem() const {
  return outOfRange({{"size", size.x}, {"size", size.y}, {"size", size.z}}, kSize);
}

std::optional<ComponentProblem> SphereCollider::problem() const {
  return outOfRange({{"radius", radius}}, kSize);
}

std::optional<ComponentProblem> CapsuleCollider::problem() const {
  if (direction < 0 || direction > 2)
    return ComponentProblem{"direction", "must be 0, 1 or 2 (the x, y or z axis)"};
  return outOfRange({{"radius", radius}, {"height", height}}, kSize);
}

std::optional<ComponentProblem> CylinderCollider::problem() const {
  return outOfRange({{"radius", radius}, {"height", height}}, kSize);
}

std::optional<ComponentProblem> BodyComponent::problem() const {
  if (auto p = outOfRange({{"mass", mass}}, kMass)) return p;
  return outOfRange({{"drag", drag}, {"angularDrag", angularDrag}}, kDrag);
}

void registerPhysicsComponents() {
  registerComponent<BoxCollider>("BoxCollider");
  registerComponent<SphereCollider>("SphereCollider");
  registerComponent<CapsuleCollider>("CapsuleCollider");
  registerComponent<CylinderCollider>("CylinderCollider");
  registerComponent<BodyComponent>("Body");
  registerVehicleComponents();
}

}  // namespace dv::engine
