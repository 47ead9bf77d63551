#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "engine/physics/box_overlap.h"
#include "engine/physics/convert.h"
#include "engine/physics/physics_scene.h"

namespace dv::engine {

// One fixed step: transforms in, one Bullet step, dynamic poses out, then the events it raised.
void PhysicsScene::step(float seconds) {
  dispatcher_.step = static_cast<int>(++steps_);
  sync();
  pushPoses(seconds);
  dynamics_.stepSimulation(seconds, 0);
  pullPoses();
  gatherContacts();
  deliver();
}

// Bullet's broadphase moves a collider that has not moved for two passes from its tree of movers
// to its tree of still ones, one leaf at a time, then spends the next hundred steps rebalancing
// that tree a share at a time: two passes do the first now for a whole scene, and the tree is
// rebuilt in one go instead of the second.
void PhysicsScene::settleBodies() {
  sync();
  for (int pass = 0; pass < 2; ++pass) broadphase_.calculateOverlappingPairs(&dispatcher_);
}

void PhysicsScene::settleTree() {
  broadphase_.m_sets[1].optimizeTopDown();
  broadphase_.m_fixedleft = 0;
}

// Only objects the world lists as moved are looked at, so a still collider or body costs nothing
// a step, and of those only the ones whose pose version changed since the last exchange are
// pushed. A dynamic body moved by a script is placed there and keeps its velocity. A kinematic
// body's velocity is the one its transform implies over the last step.
void PhysicsScene::pushPoses(float seconds) {
  world_.takeMoved(moved_);
  for (std::uint32_t index : moved_) {
    if (index >= placed_.size()) continue;
    const Placed& at = placed_[index];
    std::uint32_t version = world_.poseVersion(index);
    BodyRecord* b = at.body;
    bool body = b && b->placed && b->poseVersion != version;
    ColliderRecord* c = at.loose;
    while (c && c->poseVersion == version) c = c->nextLoose;
    if (!body && !c) continue;
    const Pose& p = world_.worldPose(body ? b->object : c->object);
    if (body) pushBody(*b, p, seconds);
    for (; c; c = c->nextLoose)
      if (c->poseVersion != version) pushLoose(*c, p);
  }
}

void PhysicsScene::pushBody(BodyRecord& b, const Pose& p, float seconds) {
  if (!b.dynamic && seconds > 0) {
    b.pushedFrom = fromBt(b.written.getOrigin());
    b.pushSeconds = seconds;
    b.velocityStep = steps_;
  }
  // A body outside Bullet (a kinematic one of triggers only) keeps just its place, for its
  // velocity; it takes its whole pose when it enters.
  if (b.inWorld) {
    b.written = toBt(p.position, p.rotation);
    b.rigid->setWorldTransform(b.written);
    b.rigid->setUserIndex(dispatcher_.step);
    b.rigid->activate(true);
  } else {
    b.written.setOrigin(toBt(p.position));
  }
  b.poseVersion = world_.poseVersion(b.object.index());
}

// A standalone collider whose world scale changed gets a new shape. One that only moved keeps
// its frame and its bounds' size, shifted to the new place, as Bullet would have found them.
void PhysicsScene::pushLoose(ColliderRecord& c, const Pose& p) {
  c.poseVersion = world_.poseVersion(c.object.index());
  c.loose->setUserIndex(dispatcher_.step);
  if (p.scale != c.scale) {
    leaveBroadphase(*c.loose);
    c.scale = p.scale;
    c.shape = makeShape(c.component->shape(p.scale));
    standAlone(c, p);
    admitLoose();
    return;
  }
  btCollisionObject& o = *c.loose;
  if (!c.framed || p.rotation != c.rotation || c.component->center != c.center) {
    c.framed = true;
    c.rotation = p.rotation;
    c.center = c.component->center;
    c.offset = p.rotation * scale(p.scale, c.center);
    o.setWorldTransform(toBt(p.position + c.offset, p.rotation));
    dynamics_.updateSingleAabb(&o);
    const btVector3& origin = o.getWorldTransform().getOrigin();
    c.low = o.getBroadphaseHandle()->m_aabbMin - origin;
    c.high = o.getBroadphaseHandle()->m_aabbMax - origin;
    return;
  }
  btVector3 origin = toBt(p.position + c.offset);
  o.getWorldTransform().setOrigin(origin);
  broadphase_.setAabb(o.getBroadphaseHandle(), origin + c.low, origin + c.high, &dispatcher_);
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
  for (BodyRecord* b : moving_) {
    const btTransform& t = b->rigid->getWorldTransform();
    if (t == b->written) continue;
    if (!isFinite(t)) {
      stopBody(*b);
      continue;
    }
    world_.setWorldPosition(b->object, fromBt(t.getOrigin()));
    world_.setWorldRotation(b->object, fromBt(t.getRotation()));
    // Its pairs were met before it moved: the next step meets them again, asleep or not.
    b->rigid->setUserIndex(dispatcher_.step + 1);
    b->written = t;
    b->poseVersion = world_.poseVersion(b->object.index());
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

// Bullet wakes a sleeping body that an awake or kinematic one touches, not one that a moved
// collider without a body reaches: that wakes it here, for the next step.
void PhysicsScene::wakeTouchedByMovers() {
  for (int i = 0, n = dispatcher_.getNumManifolds(); i < n; ++i) {
    btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
    auto* a = const_cast<btCollisionObject*>(m->getBody0());
    auto* b = const_cast<btCollisionObject*>(m->getBody1());
    if (m->getNumContacts() == 0 || !a->hasContactResponse() || !b->hasContactResponse()) continue;
    if (a->getUserIndex() == dispatcher_.step) b->activate();
    if (b->getUserIndex() == dispatcher_.step) a->activate();
  }
}

// A manifold's points come in runs of one pair of compound children (mostly a single run): each
// run's colliders are looked up once and reach the tracker as one touch.
void PhysicsScene::gatherContacts() {
  if (sleeping_) wakeTouchedByMovers();
  for (int i = 0, n = dispatcher_.getNumManifolds(); i < n; ++i) {
    const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
    for (int p = 0, count = m->getNumContacts(); p < count;) {
      const btManifoldPoint& first = m->getContactPoint(p);
      bool met = false;
      float impulse = 0;
      int end = p;
      for (; end < count; ++end) {
        const btManifoldPoint& pt = m->getContactPoint(end);
        if (pt.m_index0 != first.m_index0 || pt.m_index1 != first.m_index1) break;
        met = met || pt.getDistance() <= 0 || pt.getAppliedImpulse() > 0;
        impulse += pt.getAppliedImpulse();
      }
      p = end;
      ColliderRecord* a = colliderOf(*m->getBody0(), first.m_index0);
      ColliderRecord* b = colliderOf(*m->getBody1(), first.m_index1);
      if (a && b && interacts(participantOf(*a), participantOf(*b)))
        contacts_.touch(*a, *b, met, impulse);
    }
  }
  gatherZones();
  contacts_.dropApartZones([this](const ColliderRecord& a, const ColliderRecord& b,
                                  ZoneCheck& check) { return apart(a, b, check); });
  contacts_.endStep(events_);
}

namespace {

// Each collider shape of a Bullet object with its place: a body's solids, or the collider itself.
template <class Visit>
void forEachShape(const btCollisionObject& o, Visit visit) {
  const btRigidBody* rigid = btRigidBody::upcast(&o);
  if (!rigid)
    return visit(*static_cast<ColliderRecord*>(o.getUserPointer()), o.getWorldTransform());
  const auto& b = *static_cast<const BodyRecord*>(rigid->getUserPointer());
  for (std::size_t i = 0; i < b.solids.size(); ++i)
    visit(*b.solids[i], o.getWorldTransform() * b.compound->getChildTransform(static_cast<int>(i)));
}

bool boundsMeet(const ColliderRecord& a, const btTransform& placeA, const ColliderRecord& b,
                const btTransform& placeB) {
  btVector3 loA, hiA, loB, hiB;
  a.shape->getAabb(placeA, loA, hiA);
  b.shape->getAabb(placeB, loB, hiB);
  return TestAabbAgainstAabb2(loA, hiA, loB, hiB);
}

}  // namespace

// The colliders of a zone pair whose own bounds meet are gathered as touching; whether their
// shapes really overlap is the exact test's to say.
void PhysicsScene::gatherZones() {
  // Named apart rather than bound: the browser's compiler lets no lambda capture a binding.
  for (const auto& pair : dispatcher_.zones)
    forEachShape(*pair.first, [&](const ColliderRecord& a, const btTransform& placeA) {
      forEachShape(*pair.second, [&](const ColliderRecord& b, const btTransform& placeB) {
        if (interacts(participantOf(a), participantOf(b)) && boundsMeet(a, placeA, b, placeB))
          contacts_.touch(a, b, true, 0);
      });
    });
  dispatcher_.zones.clear();
}

// Where a collider's shape stands in Bullet now: on its own, or as a child of its body's compound.
btTransform PhysicsScene::placeOf(const ColliderRecord& c) const {
  if (c.loose) return c.loose->getWorldTransform();
  const BodyRecord& b = *c.body;
  auto child = std::find(b.solids.begin(), b.solids.end(), &c) - b.solids.begin();
  return b.rigid->getWorldTransform() * b.compound->getChildTransform(static_cast<int>(child));
}

// The shapes' own distance, for a zone pair whose shapes' bounds meet this step. The exact test
// runs only when a side has moved since the last one.
bool PhysicsScene::apart(const ColliderRecord& a, const ColliderRecord& b, ZoneCheck& check) const {
  btTransform placeA = placeOf(a), placeB = placeOf(b);
  if (check.shapeA == a.shape.get() && check.shapeB == b.shape.get() && check.placeA == placeA &&
      check.placeB == placeB)
    return check.apart;
  check = {a.shape.get(), b.shape.get(), placeA, placeB, true};
  if (a.shape->getShapeType() == BOX_SHAPE_PROXYTYPE &&
      b.shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    check.apart =
        !boxesOverlap(static_cast<const btBoxShape&>(*a.shape).getHalfExtentsWithMargin(), placeA,
                      static_cast<const btBoxShape&>(*b.shape).getHalfExtentsWithMargin(), placeB);
    return check.apart;
  }
  auto* shapeA = static_cast<const btConvexShape*>(a.shape.get());
  auto* shapeB = static_cast<const btConvexShape*>(b.shape.get());
  // Only whether they overlap counts, never how deep: no penetration solver, and a test that
  // finds them overlapping gives no point.
  btVoronoiSimplexSolver simplex;
  btGjkPairDetector gjk(shapeA, shapeB, &simplex, nullptr);
  btGjkPairDetector::ClosestPointInput in;
  in.m_transformA = placeA;
  in.m_transformB = placeB;
  btPointCollector out;
  gjk.getClosestPoints(in, out, nullptr);
  check.apart = out.m_hasResult && out.m_distance > 0;
  return check.apart;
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
