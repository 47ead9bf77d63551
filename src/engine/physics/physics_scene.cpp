#include "engine/physics/physics_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/physics/convert.h"

namespace dv::engine {

namespace {

int slotOf(World& world, const Component& c) {
  for (int i = 0;; ++i) {
    Component* x = world.component(c.owner(), c.kind(), i);
    if (!x || x == &c) return i;
  }
}

// Drag takes drag * dt of the velocity away each fixed step; Bullet's damping d keeps (1 - d)^t
// of it after t seconds.
float damping(float drag) {
  float kept = clamp01(1 - drag * Clock::kFixedStep);
  return 1 - std::pow(kept, 1 / Clock::kFixedStep);
}

template <class Record>
void eraseLeaving(std::vector<std::unique_ptr<Record>>& records) {
  std::erase_if(records, [](const auto& r) { return r->leaving; });
}

}  // namespace

bool PhysicsScene::Dispatcher::needsCollision(const btCollisionObject* a,
                                              const btCollisionObject* b) {
  return a->checkCollideWith(b) && b->checkCollideWith(a);
}

// A pair Bullet has met before, of two objects that have not moved since, still has the points
// it had: a sleeping lamp on the road costs no narrow phase. A zone needs no points at all, only
// whether the shapes overlap, which the gathering asks of them.
void PhysicsScene::Dispatcher::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& d,
                                            const btDispatcherInfo& info) {
  auto& self = static_cast<Dispatcher&>(d);
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!a->hasContactResponse() || !b->hasContactResponse()) {
    if (self.needsCollision(a, b)) self.zones.emplace_back(a, b);
    return;
  }
  if (pair.m_algorithm && self.still(*a) && self.still(*b)) return;
  defaultNearCallback(pair, d, info);
}

bool PhysicsScene::Dispatcher::still(const btCollisionObject& o) const {
  if (o.getUserIndex() == step) return false;
  const btRigidBody* rigid = btRigidBody::upcast(&o);
  return !rigid || rigid->isStaticOrKinematicObject() || !rigid->isActive();
}

bool PhysicsScene::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a,
                                                       btBroadphaseProxy* b) const {
  return interacts(participantOf(*static_cast<btCollisionObject*>(a->m_clientObject)),
                   participantOf(*static_cast<btCollisionObject*>(b->m_clientObject)));
}

PhysicsScene::PhysicsScene(World& world) : world_(world) {
  dynamics_.setGravity({0, -kGravity, 0});
  // Only bodies refresh their bounds each step; standalone colliders do when they are pushed.
  dynamics_.setForceUpdateAllAabbs(false);
  broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
  tuneBroadphase(broadphase_);
  dispatcher_.setNearCallback(&Dispatcher::nearCallback);
}

PhysicsScene::~PhysicsScene() {
  for (auto& c : colliders_) {
    if (c->component) c->component->scene_ = nullptr, c->component->record_ = nullptr;
    if (c->loose) leaveBroadphase(*c->loose);
  }
  for (auto& b : bodies_) {
    if (b->component) b->component->scene_ = nullptr, b->component->record_ = nullptr;
    if (b->inWorld) dynamics_.removeRigidBody(b->rigid.get());
  }
}

// Joining and leaving only mark the records; Bullet's structures change at the next sync, so
// never in the middle of a step or of a dispatch. Exits go out at once, while handles are valid.
void PhysicsScene::add(ColliderComponent& c) {
  if (!c.enabled_ || c.record_) return;
  auto r = std::make_unique<ColliderRecord>();
  r->component = &c;
  r->object = c.owner();
  r->key = std::uint64_t{c.owner().index()} << 32 | static_cast<std::uint32_t>(slotOf(world_, c));
  r->trigger = c.trigger;
  c.scene_ = this;
  c.record_ = r.get();
  colliders_.push_back(std::move(r));
  dirty_ = true;
}

void PhysicsScene::remove(ColliderComponent& c) {
  ColliderRecord* r = c.record_;
  if (!r) return;
  r->leaving = true;
  r->component = nullptr;
  c.record_ = nullptr;
  dirty_ = true;
  contacts_.endPairsOf(r->key, events_);
  deliver();
}

void PhysicsScene::add(BodyComponent& b) {
  if (b.record_) return;
  auto r = std::make_unique<BodyRecord>();
  r->component = &b;
  r->object = b.owner();
  r->rigid = std::make_unique<btRigidBody>(0, nullptr, &noShape_);
  r->rigid->setUserPointer(r.get());
  b.scene_ = this;
  b.record_ = r.get();
  placedAt(r->object).body = r.get();
  bodies_.push_back(std::move(r));
  dirty_ = true;
}

void PhysicsScene::reclaim(ColliderComponent& c) {
  if (!c.record_) return;
  c.record_->resolve = true;
  dirty_ = true;
}

void PhysicsScene::remove(BodyComponent& b) {
  if (!b.record_) return;
  b.record_->leaving = true;
  b.record_->component = nullptr;
  b.record_ = nullptr;
  dirty_ = true;
}

void PhysicsScene::motionChanged(BodyRecord& b) {
  b.rigid->setLinearVelocity({0, 0, 0});
  b.rigid->setAngularVelocity({0, 0, 0});
  b.rigid->clearForces();
  b.pushSeconds = 0;
  b.rebuild = true;
  dirty_ = true;
}

btRigidBody* PhysicsScene::rigidOf(const BodyComponent& b) const {
  const BodyRecord* r = b.record_;
  return r && r->inWorld && r->dynamic ? r->rigid.get() : nullptr;
}

void PhysicsScene::sync() {
  if (!dirty_) return;
  dirty_ = false;
  dropLeavingBodies();
  dropLeaving();
  for (auto& b : bodies_)
    if (!b->placed) claimSubtree(b->object);
  resolveColliders();
  rebuildBodies();
  admitLoose();
  listMoving();
}

void PhysicsScene::listMoving() {
  moving_.clear();
  for (auto& b : bodies_)
    if (b->dynamic && b->inWorld) moving_.push_back(b.get());
}

Vec3 PhysicsScene::kinematicVelocity(const BodyRecord& b) const {
  if (b.velocityStep != steps_ || b.pushSeconds == 0) return {};
  return (fromBt(b.written.getOrigin()) - b.pushedFrom) / b.pushSeconds;
}

void PhysicsScene::dropLeavingBodies() {
  for (auto& b : bodies_) {
    if (!b->leaving) continue;
    if (b->inWorld) removeRigid(*b->rigid);
    for (ColliderRecord* m : std::vector(b->members)) {
      detach(*m);
      m->resolve = true;
    }
    if (Placed& p = placedAt(b->object); p.body == b.get()) p.body = nullptr;
  }
  eraseLeaving(bodies_);
}

void PhysicsScene::dropLeaving() {
  for (auto& c : colliders_)
    if (c->leaving && c->placed) detach(*c);
  eraseLeaving(colliders_);
}

// A new body takes over the colliders below it that had no nearer body.
void PhysicsScene::claimSubtree(SceneObject root) {
  const ObjectRecord* r = world_.record(root);
  if (!r) return;
  for (int i = 0; auto* c = world_.component<ColliderComponent>(root, ComponentKind::Collider, i);
       ++i)
    if (c->record_) c->record_->resolve = true;
  for (std::uint32_t child : r->children) claimSubtree(world_.handleOf(child));
}

void PhysicsScene::resolveColliders() {
  for (auto& c : colliders_) {
    if (!c->resolve) continue;
    c->resolve = false;
    BodyRecord* owner = ownerOf(c->object);
    if (c->placed && owner == c->body) continue;
    if (c->placed) detach(*c);
    attach(*c, owner);
  }
}

void PhysicsScene::rebuildBodies() {
  for (auto& b : bodies_)
    if (b->rebuild || !b->placed) rebuild(*b);
}

// The body on the object itself or on its nearest ancestor.
BodyRecord* PhysicsScene::ownerOf(SceneObject o) const {
  for (const ObjectRecord* r = world_.record(o); r;) {
    auto* b = world_.component<BodyComponent>(o, ComponentKind::Body, 0);
    if (b && b->record_) return b->record_;
    o = world_.parentOf(o);
    r = world_.record(o);
  }
  return nullptr;
}

void PhysicsScene::attach(ColliderRecord& c, BodyRecord* body) {
  const Pose& pose = world_.worldPose(c.object);
  c.scale = pose.scale;
  c.shape = makeShape(c.component->shape(pose.scale));
  c.body = body;
  c.placed = true;
  c.poseVersion = world_.poseVersion(c.object.index());
  if (body) body->members.push_back(&c);
  if (body && !c.trigger) {
    body->rebuild = true;
    return;
  }
  standAlone(c, pose);
  ColliderRecord** end = &placedAt(c.object).loose;
  while (*end) end = &(*end)->nextLoose;
  *end = &c;
}

void PhysicsScene::detach(ColliderRecord& c) {
  if (c.loose) {
    leaveBroadphase(*c.loose);
    unlinkLoose(c);
  }
  c.loose.reset();
  if (BodyRecord* b = c.body) {
    std::erase(b->members, &c);
    if (!c.trigger) {
      b->retired.push_back(std::move(c.shape));
      b->rebuild = true;
    }
  }
  c.body = nullptr;
  c.placed = false;
}

PhysicsScene::Placed& PhysicsScene::placedAt(SceneObject o) {
  if (o.index() >= placed_.size()) placed_.resize(o.index() + 1);
  return placed_[o.index()];
}

void PhysicsScene::unlinkLoose(ColliderRecord& c) {
  ColliderRecord** at = &placedAt(c.object).loose;
  while (*at && *at != &c) at = &(*at)->nextLoose;
  if (*at) *at = c.nextLoose;
  c.nextLoose = nullptr;
}

void PhysicsScene::standAlone(ColliderRecord& c, const Pose& pose) {
  c.loose = std::make_unique<btCollisionObject>();
  c.framed = false;
  c.loose->setCollisionShape(c.shape.get());
  c.loose->setWorldTransform(colliderTransform(pose, c.component->center));
  c.loose->setUserPointer(&c);
  // Static to Bullet, so a body resting on it forms an island of its own and may sleep.
  c.loose->setCollisionFlags(c.loose->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT |
                             (c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  entering_.push_back(&c);
}

// Bullet's broadphase tree grows one leaf at a time, each placed by proximity: fed a scene in
// document order (rows of a grid) it grows deep and lopsided, and a 100k-collider load took
// seconds a frame. Spread over the scene in a scrambled but fixed order it stays balanced.
void PhysicsScene::admitLoose() {
  auto spread = [](const ColliderRecord* c) {
    std::uint64_t x = c->key + 0x9e3779b97f4a7c15ull;  // splitmix64's finaliser
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
  };
  std::sort(
      entering_.begin(), entering_.end(),
      [&](const ColliderRecord* a, const ColliderRecord* b) { return spread(a) < spread(b); });
  for (ColliderRecord* c : entering_) {
    enterBroadphase(*c->loose);
    c->loose->forceActivationState(ISLAND_SLEEPING);
    c->loose->setUserIndex(dispatcher_.step);
  }
  entering_.clear();
}

// Standalone colliders live in Bullet's broadphase only, outside the world's list of objects, so
// the passes Bullet makes over that list every step (activation, islands, bounds) never visit
// them and a still one costs nothing a step. Pairs, the narrow phase, rays and contact tests all
// start from the broadphase. These two do what the world's own add and remove do there.
void PhysicsScene::enterBroadphase(btCollisionObject& o) {
  btVector3 lo, hi;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  o.setBroadphaseHandle(broadphase_.createProxy(lo, hi, o.getCollisionShape()->getShapeType(), &o,
                                                btBroadphaseProxy::DefaultFilter,
                                                btBroadphaseProxy::AllFilter, &dispatcher_));
}

void PhysicsScene::leaveBroadphase(btCollisionObject& o) {
  btBroadphaseProxy* proxy = o.getBroadphaseHandle();
  if (!proxy) return;
  wakeTouching(o);
  broadphase_.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher_);
  broadphase_.destroyProxy(proxy, &dispatcher_);
  o.setBroadphaseHandle(nullptr);
}

// Bodies re-enter Bullet whole: a fresh compound of their solids, placed relative to the body's
// object, whose origin is the centre of mass. The layout and the solids' scale are taken when a
// collider joins or leaves the body; moving a child collider against its body later does not
// reshape it.
void PhysicsScene::rebuild(BodyRecord& b) {
  btRigidBody& rigid = *b.rigid;
  if (b.inWorld) removeRigid(rigid);
  b.inWorld = false;
  const Pose& pose = world_.worldPose(b.object);
  btTransform frame = toBt(pose.position, pose.rotation);
  btTransform toLocal = frame.inverse();
  auto compound = std::make_unique<btCompoundShape>();
  b.solids.clear();
  for (ColliderRecord* m : b.members) {
    if (m->trigger) continue;
    btTransform at = colliderTransform(world_.worldPose(m->object), m->component->center);
    compound->addChildShape(toLocal * at, m->shape.get());
    b.solids.push_back(m);
  }
  rigid.setCollisionShape(b.solids.empty() ? static_cast<btCollisionShape*>(&noShape_)
                                           : compound.get());
  b.compound = std::move(compound);
  b.retired.clear();
  rigid.setWorldTransform(frame);
  rigid.setInterpolationWorldTransform(frame);
  b.written = frame;
  b.poseVersion = world_.poseVersion(b.object.index());
  b.placed = true;
  b.rebuild = false;
  setMotion(b);
  // A kinematic body without solids has nothing to do in Bullet: its triggers stand alone.
  if (!b.dynamic && b.solids.empty()) return;
  dynamics_.addRigidBody(&rigid);
  rigid.forceActivationState(sleeping_ ? ACTIVE_TAG : DISABLE_DEACTIVATION);
  rigid.setDeactivationTime(0);
  rigid.setUserIndex(dispatcher_.step);
  b.inWorld = true;
}

// A body that leaves Bullet wakes what rests on it, so nothing sleeps in the air.
void PhysicsScene::removeRigid(btRigidBody& rigid) {
  wakeTouching(rigid);
  dynamics_.removeRigidBody(&rigid);
}

void PhysicsScene::wakeTouching(const btCollisionObject& o) {
  for (int i = 0, n = dispatcher_.getNumManifolds(); i < n; ++i) {
    btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
    const btCollisionObject* other = m->getBody0() == &o   ? m->getBody1()
                                     : m->getBody1() == &o ? m->getBody0()
                                                           : nullptr;
    if (other) const_cast<btCollisionObject*>(other)->activate();
  }
}

void PhysicsScene::setSleeping(bool on) {
  sleeping_ = on;
  for (auto& b : bodies_) b->rebuild = true;
  dirty_ = true;
}

void PhysicsScene::setMotion(BodyRecord& b) {
  const BodyComponent& c = *b.component;
  btRigidBody& rigid = *b.rigid;
  b.dynamic = c.dynamic();
  int flags = rigid.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  btVector3 inertia(0, 0, 0);
  if (b.dynamic && !b.solids.empty()) b.compound->calculateLocalInertia(c.mass, inertia);
  rigid.setMassProps(b.dynamic ? c.mass : 0, inertia);
  rigid.setCollisionFlags(b.dynamic ? flags : flags | btCollisionObject::CF_KINEMATIC_OBJECT);
  rigid.updateInertiaTensor();
  rigid.setDamping(damping(c.drag), damping(c.angularDrag));
  rigid.setFlags(c.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
  rigid.setGravity(b.dynamic && c.useGravity ? btVector3(0, -kGravity, 0) : btVector3(0, 0, 0));
}

}  // namespace dv::engine
