/*
 * Forwards stepping, settling and queries to the PhysicsScene it owns, so users of the public
 * header compile without Bullet.
 */
#include "engine/physics/physics_world.h"

#include "engine/physics/physics_scene.h"

namespace dv::engine {

PhysicsWorld::PhysicsWorld(World& world) : scene_(std::make_unique<PhysicsScene>(world)) {}

// Defaulted here, where PhysicsScene is complete; in the header, unique_ptr would have to delete
// an incomplete type.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::current() { return running(); }

void PhysicsWorld::step(float seconds) { scene_->step(seconds); }

void PhysicsWorld::settleBodies() { scene_->settleBodies(); }

// Run after settleBodies, whose two passes fill the tree this rebuilds.
void PhysicsWorld::settleTree() { scene_->settleTree(); }

void PhysicsWorld::setSleeping(bool on) { scene_->setSleeping(on); }

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, RayHit& out,
                           bool hitTriggers) {
  return scene_->raycast(origin, direction, maxDistance, out, hitTriggers);
}

std::vector<SceneObject> PhysicsWorld::overlapSphere(Vec3 centre, float radius) {
  return scene_->overlapSphere(centre, radius);
}

}  // namespace dv::engine
