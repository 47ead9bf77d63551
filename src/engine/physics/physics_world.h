// The physics of the loaded scene: one fixed step at a time, ray and sphere queries, and the
// zone and hit hooks its colliders raise. Built on Bullet, which stays out of this header.
//
// Rules scripts rely on:
// - A collider belongs to the Body on its own object or, failing that, on its nearest ancestor;
//   colliders of one body never report each other. A Body is dynamic with mass > 0, kinematic
//   when so switched (it follows its transform, and holds still from the switch on; switched
//   back it starts from rest), and colliders with no body are static. Inactive objects and
//   disabled colliders take no part.
// - Sleep: a dynamic body at rest for a while sleeps and costs nothing a step. It wakes when an
//   awake body, a kinematic one or a moved collider touches it, when a script moves, pushes or
//   switches it, and when what it rests on leaves. A sleeping body still hears its zones (every
//   step's stay included) and its hits. A car of the vehicle package never sleeps.
// - Zones: a trigger and another collider, at least one of the two with a body. onZoneEnter in
//   the step the shapes begin to touch, onZoneStay in every step they do (the first included),
//   onZoneExit when they stop, or when either collider is destroyed, deactivated, disabled or
//   unloaded. Both sides hear it, each given the other collider's own object.
// - Hits: onHit once when two solid colliders begin to touch and one belongs to a dynamic body;
//   both sides hear it, given the other body's object (a body-less collider's own object) and
//   the pair's impulse.
// - Hooks go to the scripts on the collider's object and, when its body sits on an ancestor, to
//   the scripts on the body's object too. Events are gathered per pair of sides and dispatched
//   after the step in a fixed order; changes hooks make take effect when the dispatch ends.
// - Colliders meet as the hooks name them: in a hit, a body with all its solids (a body-less
//   object with its solids) is one side; in a zone, an object with its solids is one side and
//   each trigger is a zone of its own. So a car of two boxes rams once and enters a zone once,
//   while two objects are two players at a barrier.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/running.h"
#include "platform/math.h"
#include "platform/scene_object.h"
#include "platform/vehicle.h"

namespace dv::engine {

class World;
class PhysicsScene;

class PhysicsWorld : public Running<PhysicsWorld> {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();

  // The most recently constructed physics world still alive, or null.
  static PhysicsWorld* current();

  // One fixed step, then the zone and hit hooks it raised.
  void step(float seconds);
  // Bring a freshly loaded scene into Bullet, then build its static tree, so that work falls in
  // the load rather than in the first frames; two pieces, for a load that draws between them.
  void settleBodies();
  void settleTree();
  // Bodies at rest sleep (the default); off, every body stays awake, as the benchmarks' baseline.
  void setSleeping(bool on);
  // The nearest collider along the ray; triggers only when asked.
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RayHit& out,
               bool hitTriggers = false);
  // The objects of every collider, solid or trigger, that the sphere touches, by handle order.
  std::vector<SceneObject> overlapSphere(Vec3 centre, float radius);

  PhysicsScene& scene() { return *scene_; }

 private:
  std::unique_ptr<PhysicsScene> scene_;
};

// Registers the collider and body component types; the runtime calls it once.
void registerPhysicsComponents();

}  // namespace dv::engine
