// What the physics scene keeps for each active collider and body, next to their Bullet objects.
// Internal to engine/physics.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics_components.h"

namespace dv::engine {

struct BodyRecord;

// The fields a push reads come first, so a push touches the fewest cache lines.
struct ColliderRecord : DenseAllocated {
  ColliderComponent* component = nullptr;  // null once the collider has left
  SceneObject object;
  std::uint64_t key = 0;  // object index and collider slot: the order events go out in
  bool trigger = false;
  bool leaving = false;
  bool placed = false;  // attached to its body's shape or standing as its own object
  bool resolve = true;  // its body is to be looked up again at the next sync
  std::uint32_t poseVersion = 0;
  ColliderRecord* nextLoose = nullptr;  // the object's next standalone collider
  // Triggers and body-less solids stand alone; a body's solids are children of its compound.
  std::unique_ptr<btCollisionObject> loose;
  Vec3 scale;
  // A standalone collider that only moves takes its last place's frame and bounds along: the
  // rotation and centre they were made for, the centre's offset and the bounds around the origin.
  bool framed = false;
  Quat rotation;
  Vec3 center, offset;
  btVector3 low, high;
  BodyRecord* body = nullptr;
  std::unique_ptr<btCollisionShape> shape;
};

struct BodyRecord : DenseAllocated {
  BodyComponent* component = nullptr;  // null once the body has left
  SceneObject object;
  bool leaving = false;
  bool placed = false;
  bool rebuild = true;  // shape or motion type changed: re-enter Bullet at the next sync
  bool inWorld = false;
  bool dynamic = false;  // as Bullet simulates it now
  bool stopped = false;  // once stopped for a pose that was not a number
  std::uint32_t poseVersion = 0;
  btTransform written;  // the pose last exchanged with its object
  // A kinematic body's last push: where it came from, over how long (0: held still since).
  Vec3 pushedFrom;
  float pushSeconds = 0;
  std::uint64_t velocityStep = 0;  // the step of that push
  std::unique_ptr<btRigidBody> rigid;
  std::vector<ColliderRecord*> members;  // solid and trigger colliders that belong to it
  std::vector<ColliderRecord*> solids;   // compound child i is solids[i]
  std::vector<std::unique_ptr<btCollisionShape>> retired;  // kept until the compound is rebuilt
  std::unique_ptr<btCompoundShape> compound;
};

// What a Bullet object stands for when pairs are filtered.
struct Participant {
  const BodyRecord* body = nullptr;
  bool trigger = false;
  bool present = true;  // false for a body with no solid collider
};

Participant participantOf(const btCollisionObject& o);
Participant participantOf(const ColliderRecord& c);
// The pairing rules: colliders of one body never meet, two body-less colliders never meet, and
// two solids meet only when one of them is dynamic.
bool interacts(Participant a, Participant b);
// The collider behind a Bullet object; `child` is the compound child for a body.
ColliderRecord* colliderOf(const btCollisionObject& o, int child);

}  // namespace dv::engine
