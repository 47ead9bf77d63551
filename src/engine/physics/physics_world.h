// The physics of the loaded scene: one fixed step at a time, ray and sphere queries, and the
// zone and hit hooks its colliders raise. Built on Bullet, which stays out of this header.
#pragma once

#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/scene_object.h"

namespace dv::engine {

class World;
class PhysicsScene;

struct RaycastHit {
  SceneObject object;  // the collider's object
  SceneObject body;    // the object of the collider's body, or the collider's own object
  Vec3 point;
  Vec3 normal;
  float distance = 0;
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The most recently constructed physics world still alive, or null.
  static PhysicsWorld* current();

  // One fixed step, then the zone and hit hooks it raised.
  void step(float seconds);
  // The nearest collider along the ray; triggers only when asked.
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& out,
               bool hitTriggers = false);
  // The objects of every collider, solid or trigger, that the sphere touches, by handle order.
  std::vector<SceneObject> overlapSphere(Vec3 centre, float radius);

  PhysicsScene& scene() { return *scene_; }

 private:
  std::unique_ptr<PhysicsScene> scene_;
  PhysicsWorld* previous_ = nullptr;
};

// Registers the collider and body component types; the runtime calls it once.
void registerPhysicsComponents();

}  // namespace dv::engine
