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

// The first of the named sizes that is negative, as a problem of that field.
std::optional<ComponentProblem> negativeField(
    std::initializer_list<std::pair<const char*, float>> sizes) {
  for (auto [field, value] : sizes)
    if (value < 0) return ComponentProblem{field, "must not be negative"};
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
  return dynamic() ? fromBt(record_->rigid->getLinearVelocity()) : record_->kinematicVelocity;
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
  return negativeField({{"size", std::min({size.x, size.y, size.z})}});
}

std::optional<ComponentProblem> SphereCollider::problem() const {
  return negativeField({{"radius", radius}});
}

std::optional<ComponentProblem> CapsuleCollider::problem() const {
  if (direction < 0 || direction > 2)
    return ComponentProblem{"direction", "must be 0, 1 or 2 (the x, y or z axis)"};
  return negativeField({{"radius", radius}, {"height", height}});
}

std::optional<ComponentProblem> CylinderCollider::problem() const {
  return negativeField({{"radius", radius}, {"height", height}});
}

std::optional<ComponentProblem> BodyComponent::problem() const {
  return negativeField({{"mass", mass}, {"drag", drag}, {"angularDrag", angularDrag}});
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
