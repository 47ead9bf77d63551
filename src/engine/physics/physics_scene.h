// The Bullet side of the physics world: the records of active colliders and bodies, their sync
// with the object world, the fixed step and the queries. Internal to engine/physics.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/contacts.h"
#include "engine/physics/dynamics_world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/records.h"
#include "engine/physics/tuning.h"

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
  // A kinematic body's velocity: its last push's, if that push came in the last step.
  Vec3 kinematicVelocity(const BodyRecord& b) const;

  void step(float seconds);
  void settleBodies();
  void settleTree();
  // Bodies at rest sleep (the default) or every body stays awake, as the benchmarks' baseline.
  void setSleeping(bool on);
  // The vehicle package's way in: actions ride on the dynamics world, on a body's Bullet body.
  btDiscreteDynamicsWorld& dynamics() { return dynamics_; }
  // The Bullet body of a dynamic body while it takes part in the simulation, or null.
  btRigidBody* rigidOf(const BodyComponent& b) const;
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RayHit& out, bool hitTriggers);
  std::vector<SceneObject> overlapSphere(Vec3 centre, float radius);

 private:
  // Bullet's narrow phase asks this whether two objects collide; the pairing rules were applied
  // when the pair formed, and sleeping static colliders must still meet kinematic triggers.
  struct Dispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& d,
                             const btDispatcherInfo& info);
    // Whether the object stayed where it was this step: not placed or pushed in it (objects
    // carry the step of their last move as Bullet's user index), and no awake dynamic body.
    bool still(const btCollisionObject& o) const;
    int step = 0;  // the step being taken
    // The pairs of this step with a trigger on a side: Bullet finds no points for them, the
    // zones are told from the shapes themselves.
    std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> zones;
  };
  struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  };
  // What the pose push needs of each object, by object index, so it never walks components.
  struct Placed {
    BodyRecord* body = nullptr;
    ColliderRecord* loose = nullptr;  // the first standalone collider; the rest are linked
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
  Placed& placedAt(SceneObject o);
  void unlinkLoose(ColliderRecord& c);
  void admitLoose();
  void enterBroadphase(btCollisionObject& o);
  void leaveBroadphase(btCollisionObject& o);
  void rebuild(BodyRecord& b);
  void removeRigid(btRigidBody& rigid);
  void wakeTouching(const btCollisionObject& o);
  void wakeTouchedByMovers();
  void listMoving();
  void setMotion(BodyRecord& b);

  void pushPoses(float seconds);
  void pushBody(BodyRecord& b, const Pose& p, float seconds);
  void pushLoose(ColliderRecord& c, const Pose& p);
  void pullPoses();
  void stopBody(BodyRecord& b);
  void gatherContacts();
  void gatherZones();
  btTransform placeOf(const ColliderRecord& c) const;
  bool apart(const ColliderRecord& a, const ColliderRecord& b, ZoneCheck& check) const;
  void deliver();

  World& world_;
  btDefaultCollisionConfiguration config_{collisionPools()};
  Dispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  PairFilter filter_;
  btSequentialImpulseConstraintSolver solver_;
  DynamicsWorld dynamics_{&dispatcher_, &broadphase_, &solver_, &config_};
  btEmptyShape noShape_;

  std::vector<std::unique_ptr<ColliderRecord>> colliders_;
  std::vector<std::unique_ptr<BodyRecord>> bodies_;
  std::vector<ColliderRecord*> entering_;  // standalone colliders built, not yet in Bullet
  std::vector<std::uint32_t> moved_;       // objects moved since the last push
  std::vector<Placed> placed_;
  std::vector<BodyRecord*> moving_;  // the dynamic bodies in Bullet, whose poses come back
  std::uint64_t steps_ = 0;
  ContactTracker contacts_;
  std::vector<PairEvent> events_;
  bool dirty_ = false;
  bool delivering_ = false;
  bool sleeping_ = true;
};

}  // namespace dv::engine
