#include <cmath>
#include <iostream>

#include "engine/physics/convert.h"
#include "engine/physics/physics_scene.h"

namespace dv::engine {

// One fixed step: transforms in, one Bullet step, dynamic poses out, then the events it raised.
void PhysicsScene::step(float seconds) {
  sync();
  pushPoses(seconds);
  dynamics_.stepSimulation(seconds, 0);
  pullPoses();
  gatherContacts();
  deliver();
}

// Only objects whose pose version moved since the last exchange are pushed. A dynamic body moved
// by a script is placed there and keeps its velocity. A kinematic body's velocity is the one its
// transform implies over the last step.
void PhysicsScene::pushPoses(float seconds) {
  for (auto& b : bodies_) {
    if (b->node->poseVersion == b->poseVersion) {
      b->kinematicVelocity = {};
      continue;
    }
    const Pose& p = world_.worldPose(b->object);
    btTransform t = toBt(p.position, p.rotation);
    if (!b->dynamic && seconds > 0)
      b->kinematicVelocity = (p.position - fromBt(b->written.getOrigin())) / seconds;
    if (b->inWorld) b->rigid->setWorldTransform(t);
    b->written = t;
    b->poseVersion = b->node->poseVersion;
  }
  for (auto& c : colliders_)
    if (c->loose && c->node->poseVersion != c->poseVersion) pushLoose(*c);
}

// A standalone collider whose world scale changed gets a new shape.
void PhysicsScene::pushLoose(ColliderRecord& c) {
  const Pose& p = world_.worldPose(c.object);
  c.poseVersion = c.node->poseVersion;
  if (p.scale == c.scale) {
    c.loose->setWorldTransform(colliderTransform(p, c.component->center));
    dynamics_.updateSingleAabb(c.loose.get());
    return;
  }
  dynamics_.removeCollisionObject(c.loose.get());
  c.scale = p.scale;
  c.shape = makeShape(c.component->shape(p.scale));
  standAlone(c, p);
}

namespace {

bool isFinite(const btTransform& t) {
  const btVector3& o = t.getOrigin();
  btQuaternion q = t.getRotation();
  for (btScalar v : {o.x(), o.y(), o.z(), q.x(), q.y(), q.z(), q.w()})
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

// Dynamic bodies' poses go back to their objects; children follow through the hierarchy.
void PhysicsScene::pullPoses() {
  for (auto& b : bodies_) {
    const btTransform& t = b->rigid->getWorldTransform();
    if (!b->dynamic || t == b->written) continue;
    if (!isFinite(t)) {
      stopBody(*b);
      continue;
    }
    world_.setWorldPosition(b->object, fromBt(t.getOrigin()));
    world_.setWorldRotation(b->object, fromBt(t.getRotation()));
    b->written = t;
    b->poseVersion = b->node->poseVersion;
  }
}

// A body Bullet lost to arithmetic (a force or speed beyond a float's range) is held still where
// it last was, as a kinematic body, so its object never gets a pose that is not a number and the
// scene goes on. Said once per body.
void PhysicsScene::stopBody(BodyRecord& b) {
  b.rigid->setWorldTransform(b.written);
  if (b.inWorld) dynamics_.updateSingleAabb(b.rigid.get());
  if (b.component) b.component->kinematic = true;
  motionChanged(b);
  if (b.stopped) return;
  b.stopped = true;
  std::cerr << "physics: stopped the body of '" << b.object.path()
            << "' where it was: its pose stopped being a number\n";
}

void PhysicsScene::gatherContacts() {
  for (int i = 0, n = dispatcher_.getNumManifolds(); i < n; ++i) {
    const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      ColliderRecord* a = colliderOf(*m->getBody0(), pt.m_index0);
      ColliderRecord* b = colliderOf(*m->getBody1(), pt.m_index1);
      if (a && b && interacts(participantOf(*a), participantOf(*b)))
        contacts_.touch(*a, *b, pt.getDistance(), pt.getAppliedImpulse());
    }
  }
  contacts_.endStep(events_);
}

// Hooks may add, remove or move objects; what they change reaches Bullet at the next sync, and
// the exits they cause join the end of the list being delivered.
void PhysicsScene::deliver() {
  if (delivering_) return;
  delivering_ = true;
  for (std::size_t i = 0; i < events_.size(); ++i) {
    PairEvent e = events_[i];
    dispatchEvent(world_, e);
  }
  events_.clear();
  delivering_ = false;
}

}  // namespace dv::engine
