// The platform's Body and Collider handles, resolved against the current world each call.
#include "engine/core/world.h"
#include "engine/physics/physics_components.h"
#include "platform/components.h"

namespace dv {

namespace {

using engine::ComponentKind;

// Null when the world finds no such component; the readers below then give zero or false and the
// setters do nothing, so callers need not ask exists() first.
engine::BodyComponent* bodyOf(const ComponentHandle& h) {
  return engine::World::current().component<engine::BodyComponent>(h.object(), ComponentKind::Body,
                                                                   h.slot());
}

// The slot counts colliders of every shape together, since they all report
// ComponentKind::Collider.
engine::ColliderComponent* colliderOf(const ComponentHandle& h) {
  return engine::World::current().component<engine::ColliderComponent>(
      h.object(), ComponentKind::Collider, h.slot());
}

}  // namespace

bool Body::exists() const { return bodyOf(*this) != nullptr; }

Vec3 Body::velocity() const {
  auto* b = bodyOf(*this);
  return b ? b->velocity() : Vec3{};
}

void Body::setVelocity(Vec3 v) {
  if (auto* b = bodyOf(*this)) b->setVelocity(v);
}

Vec3 Body::angularVelocity() const {
  auto* b = bodyOf(*this);
  return b ? b->angularVelocity() : Vec3{};
}

void Body::setAngularVelocity(Vec3 v) {
  if (auto* b = bodyOf(*this)) b->setAngularVelocity(v);
}

// Reads the flag alone: a body of mass 0 ignores forces too, yet answers false here unless the
// flag is set.
bool Body::isKinematic() const {
  auto* b = bodyOf(*this);
  return b && b->kinematic;
}

void Body::setKinematic(bool kinematic) {
  if (auto* b = bodyOf(*this)) b->setKinematic(kinematic);
}

float Body::mass() const {
  auto* b = bodyOf(*this);
  return b ? b->mass : 0.0f;
}

void Body::addForce(Vec3 force) {
  if (auto* b = bodyOf(*this)) b->addForce(force);
}

void Body::addImpulse(Vec3 impulse) {
  if (auto* b = bodyOf(*this)) b->addImpulse(impulse);
}

bool Collider::exists() const { return colliderOf(*this) != nullptr; }

bool Collider::isTrigger() const {
  auto* c = colliderOf(*this);
  return c && c->trigger;
}

bool Collider::enabled() const {
  auto* c = colliderOf(*this);
  return c && c->enabled();
}

// Disabling a joined collider ends its pairs within this call, so the exits of its zones are
// raised now and not at the next step. Enabling joins it only if its object is active.
void Collider::setEnabled(bool enabled) {
  if (auto* c = colliderOf(*this)) c->setEnabled(enabled);
}

}  // namespace dv
