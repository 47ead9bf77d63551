// The physics components content and tests put on objects: four collider shapes, each of which
// may be a trigger, and the body that makes its colliders move (dynamic or kinematic).
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "platform/math.h"

namespace dv::engine {

class PhysicsScene;
struct ColliderRecord;
struct BodyRecord;

// A collider's shape in metres, with its object's world scale already applied.
struct ColliderShape {
  enum class Kind : std::uint8_t { Box, Sphere, Capsule, Cylinder };
  Kind kind = Kind::Box;
  Vec3 halfExtents;  // box
  float radius = 0;  // sphere, capsule, cylinder
  float height = 0;  // capsule (caps included), cylinder
  int axis = 1;      // capsule: 0, 1, 2 = x, y, z
};

// Base of the collider shapes. It joins the physics scene on activation and leaves it on
// deactivation, on disabling and in the destructor; derived classes supply the shape and the check
// of their own sizes.
class ColliderComponent : public Component {
 public:
  Vec3 center;  // in the object's own (scaled) frame
  // PhysicsScene::add copies this into the collider's record, and that copy decides the placement:
  // a solid under a body becomes part of the body's compound, while a trigger stands alone even
  // when it has a body.
  bool trigger = false;

  ~ColliderComponent() override;
  ComponentKind kind() const override { return ComponentKind::Collider; }
  void onActivated() override;
  void onDeactivated() override;
  void onReparented() override;
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Called when the scene attaches the collider, which happens again when it moves to another
  // body, with the object's world scale at that moment.
  virtual ColliderShape shape(Vec3 worldScale) const = 0;

 protected:
  ColliderComponent(bool isTrigger, Vec3 centre) : center(centre), trigger(isTrigger) {}
  template <class T>
  static void describeCommon(Describe<T, Component>& d) {
    // The address of an inherited member has the base class's pointer type, so the casts turn it
    // into a member pointer of T, the type being described.
    d.field("center", static_cast<Vec3 T::*>(&ColliderComponent::center))
        .field("trigger", static_cast<bool T::*>(&ColliderComponent::trigger));
  }

 private:
  friend class PhysicsScene;
  // Kept apart from the object's own activity: PhysicsScene::add ignores a disabled collider, so
  // activating its object does not bring it in.
  bool enabled_ = true;
  PhysicsScene* scene_ = nullptr;
  // Non-null only while joined. Leaving clears this but not scene_, so test record_ before using
  // scene_. The scene's destructor clears both, so a component that outlives it does not call into
  // it.
  ColliderRecord* record_ = nullptr;
};

class BoxCollider : public ColliderComponent {
 public:
  Vec3 size{1, 1, 1};

  explicit BoxCollider(Vec3 boxSize = {1, 1, 1}, bool isTrigger = false, Vec3 centre = {})
      : ColliderComponent(isTrigger, centre), size(boxSize) {}
  ColliderShape shape(Vec3 worldScale) const override;
  std::optional<ComponentProblem> problem() const override;
  static void describe(Describe<BoxCollider, Component>& d) {
    describeCommon(d);
    d.field("size", &BoxCollider::size);
  }
};

class SphereCollider : public ColliderComponent {
 public:
  float radius = 0.5f;

  explicit SphereCollider(float r = 0.5f, bool isTrigger = false, Vec3 centre = {})
      : ColliderComponent(isTrigger, centre), radius(r) {}
  ColliderShape shape(Vec3 worldScale) const override;
  std::optional<ComponentProblem> problem() const override;
  static void describe(Describe<SphereCollider, Component>& d) {
    describeCommon(d);
    d.field("radius", &SphereCollider::radius);
  }
};

class CapsuleCollider : public ColliderComponent {
 public:
  float radius = 0.5f;
  float height = 2;   // end to end, caps included
  int direction = 1;  // the long axis: 0, 1, 2 = x, y, z

  explicit CapsuleCollider(float r = 0.5f, float h = 2, int axis = 1, bool isTrigger = false,
                           Vec3 centre = {})
      : ColliderComponent(isTrigger, centre), radius(r), height(h), direction(axis) {}
  ColliderShape shape(Vec3 worldScale) const override;
  std::optional<ComponentProblem> problem() const override;
  static void describe(Describe<CapsuleCollider, Component>& d) {
    describeCommon(d);
    d.field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
  }
};

// Upright along the object's y axis.
class CylinderCollider : public ColliderComponent {
 public:
  float radius = 0.5f;
  float height = 2;

  explicit CylinderCollider(float r = 0.5f, float h = 2, bool isTrigger = false, Vec3 centre = {})
      : ColliderComponent(isTrigger, centre), radius(r), height(h) {}
  ColliderShape shape(Vec3 worldScale) const override;
  std::optional<ComponentProblem> problem() const override;
  static void describe(Describe<CylinderCollider, Component>& d) {
    describeCommon(d);
    d.field("radius", &CylinderCollider::radius).field("height", &CylinderCollider::height);
  }
};

// Moves the colliders on its object and on descendants that have no body of their own.
class BodyComponent : public Component {
 public:
  // Kilograms: the lightest dynamic body the step keeps finite through crashes (a police car of
  // 0.1 kg is thrown out of all numbers within seconds).
  static constexpr float kLeastMass = 1;

  float mass = 1;
  // On a joined body, change this through setKinematic: a plain write alters dynamic() at once,
  // while the rigid body follows only when it is next rebuilt.
  bool kinematic = false;
  bool useGravity = true;
  // Share of the velocity lost per second, taken in fixed steps: with a step of 0.02 s, a drag of
  // 5 would keep 0.9 of the velocity each step. The kept share is clamped to 0..1.
  float drag = 0;
  float angularDrag = 0;

  explicit BodyComponent(float bodyMass = 1, bool isKinematic = false)
      : mass(bodyMass), kinematic(isKinematic) {}
  ~BodyComponent() override;
  ComponentKind kind() const override { return ComponentKind::Body; }
  void onActivated() override;
  void onDeactivated() override;
  bool dynamic() const { return mass > 0 && !kinematic; }
  std::optional<ComponentProblem> problem() const override;
  // "frozenByRule": a script holds the body kinematic (the rate prompt, a traffic stop).
  std::vector<std::pair<std::string, FieldValue>> state() const override {
    return {{"frozenByRule", FieldValue{frozenByRule_}}};
  }

  // For a kinematic body this is the distance of its last push over the time it took, so 0.5 m in
  // 0.02 s reads as 25 m/s, and it is zero when no push belongs to the current step.
  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 v);
  void setKinematic(bool on);
  // Acts through the centre of mass, so it adds no spin. Bullet sums forces and applies them over
  // time, whereas an impulse changes the velocity at once.
  void addForce(Vec3 force);
  void addImpulse(Vec3 impulse);

  static void describe(Describe<BodyComponent, Component>& d) {
    d.field("mass", &BodyComponent::mass)
        .field("kinematic", &BodyComponent::kinematic)
        .field("useGravity", &BodyComponent::useGravity)
        .field("drag", &BodyComponent::drag)
        .field("angularDrag", &BodyComponent::angularDrag);
  }

 private:
  friend class PhysicsScene;
  PhysicsScene* scene_ = nullptr;
  BodyRecord* record_ = nullptr;
  bool frozenByRule_ = false;  // content's kinematic bodies are not
};

}  // namespace dv::engine
