// The Bullet side of the physics world: the records of active colliders and bodies, their sync
// with the object world, the fixed step and the queries. Internal to engine/physics.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/contacts.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/records.h"

namespace dv::engine {

class PhysicsScene {
 public:
  explicit PhysicsScene(World& world);
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  // The components' way in: joining and leaving the simulation, and being destroyed.
  void add(ColliderComponent& c);
  void remove(ColliderComponent& c);
  void add(BodyComponent& b);
  void remove(BodyComponent& b);
  // The collider's parent chain changed: its body is looked up again at the next sync, and its
  // pairs go on unless that body changed.
  void reclaim(ColliderComponent& c);
  void motionChanged(BodyRecord& b);

  void step(float seconds);
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& out, bool hitTriggers);
  std::vector<SceneObject> overlapSphere(Vec3 centre, float radius);

 private:
  // Bullet's narrow phase asks this whether two objects collide; the pairing rules were applied
  // when the pair formed, and sleeping static colliders must still meet kinematic triggers.
  struct Dispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
  };
  struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  };

  void sync();
  void dropLeavingBodies();
  void dropLeaving();
  void claimSubtree(SceneObject root);
  void resolveColliders();
  void rebuildBodies();
  BodyRecord* ownerOf(SceneObject o) const;
  void attach(ColliderRecord& c, BodyRecord* body);
  void detach(ColliderRecord& c);
  void standAlone(ColliderRecord& c, const Pose& pose);
  void rebuild(BodyRecord& b);
  void setMotion(BodyRecord& b);

  void pushPoses(float seconds);
  void pushLoose(ColliderRecord& c);
  void pullPoses();
  void stopBody(BodyRecord& b);
  void gatherContacts();
  void deliver();

  World& world_;
  btDefaultCollisionConfiguration config_;
  Dispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  PairFilter filter_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld dynamics_{&dispatcher_, &broadphase_, &solver_, &config_};
  btEmptyShape noShape_;

  std::vector<std::unique_ptr<ColliderRecord>> colliders_;
  std::vector<std::unique_ptr<BodyRecord>> bodies_;
  ContactTracker contacts_;
  std::vector<PairEvent> events_;
  bool dirty_ = false;
  bool delivering_ = false;
};

}  // namespace dv::engine
