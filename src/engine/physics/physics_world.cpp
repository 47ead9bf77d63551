#include "engine/physics/physics_world.h"

#include "engine/physics/physics_scene.h"

namespace dv::engine {

namespace {
PhysicsWorld* currentWorld = nullptr;
}

PhysicsWorld::PhysicsWorld(World& world)
    : scene_(std::make_unique<PhysicsScene>(world)), previous_(currentWorld) {
  currentWorld = this;
}

PhysicsWorld::~PhysicsWorld() {
  if (currentWorld == this) currentWorld = previous_;
}

PhysicsWorld* PhysicsWorld::current() { return currentWorld; }

void PhysicsWorld::step(float seconds) { scene_->step(seconds); }

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& out,
                           bool hitTriggers) {
  return scene_->raycast(origin, direction, maxDistance, out, hitTriggers);
}

std::vector<SceneObject> PhysicsWorld::overlapSphere(Vec3 centre, float radius) {
  return scene_->overlapSphere(centre, radius);
}

}  // namespace dv::engine
