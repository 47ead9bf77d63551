#include "engine/physics/physics_components.h"

#include "engine/core/world.h"
#include "engine/physics/convert.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"

namespace dv::engine {

namespace {

PhysicsScene* currentScene() {
  PhysicsWorld* p = PhysicsWorld::current();
  return p ? &p->scene() : nullptr;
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

void registerPhysicsComponents() {
  registerComponent<BoxCollider>("BoxCollider");
  registerComponent<SphereCollider>("SphereCollider");
  registerComponent<CapsuleCollider>("CapsuleCollider");
  registerComponent<CylinderCollider>("CylinderCollider");
  registerComponent<BodyComponent>("Body");
}

}  // namespace dv::engine
