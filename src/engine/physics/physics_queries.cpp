/*
 * Answers ray and sphere queries against Bullet's world and maps what Bullet reports back to scene
 * objects. Both queries sync pending changes first unless events are being delivered, then hand
 * Bullet a callback that resolves each result to a collider record and passes over records that
 * are leaving. A ray keeps its nearest hit; a sphere gathers every touching object.
 */
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

#include "engine/physics/convert.h"
#include "engine/physics/physics_scene.h"

namespace dv::engine {

namespace {

// The nearest hit, with the compound child it struck.
struct NearestRay : btCollisionWorld::RayResultCallback {
  bool hitTriggers = false;
  ColliderRecord* collider = nullptr;
  btVector3 normal;

  // Replaces Bullet's group and mask test: without hitTriggers, only objects with contact response
  // are tried.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return hitTriggers || o->hasContactResponse();
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // For a compound, Bullet puts the index of the struck child here; a lone convex shape comes
    // without shape info, hence -1.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRecord* c = colliderOf(*r.m_collisionObject, child);
    // Returning the old fraction leaves the ray unclipped, so a collider behind the skipped one
    // can still be found.
    if (!c || c->leaving) return m_closestHitFraction;
    collider = c;
    m_collisionObject = r.m_collisionObject;
    m_closestHitFraction = r.m_hitFraction;
    normal = normalInWorld
                 ? r.m_hitNormalLocal
                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

struct Touching : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe = nullptr;
  std::vector<SceneObject> found;

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper* b, int, int indexB) override {
    // Bullet may hand over the pair in either order, and the child index must come from the side
    // that is not the probe.
    bool probeIsA = a->getCollisionObject() == probe;
    const btCollisionObject& other = *(probeIsA ? b : a)->getCollisionObject();
    ColliderRecord* c = colliderOf(other, probeIsA ? indexB : indexA);
    // Bullet also reports points a small margin apart; a positive distance is not yet a touch.
    if (c && !c->leaving && cp.getDistance() <= 0) found.push_back(c->object);
    return 0;
  }
};

}  // namespace

// Queries see Bullet as the last sync left it; during a dispatch, colliders that left are skipped
// and those that joined are not there yet.
bool PhysicsScene::raycast(Vec3 origin, Vec3 direction, float maxDistance, RayHit& out,
                           bool hitTriggers) {
  Vec3 d = direction.normalized();
  // Written as a negation so that a NaN distance is refused too.
  if (d == Vec3::zero() || !(maxDistance > 0)) return false;
  if (!delivering_) sync();
  btVector3 from = toBt(origin), to = toBt(origin + d * maxDistance);
  NearestRay ray;
  ray.hitTriggers = hitTriggers;
  dynamics_.rayTest(from, to, ray);
  // The default test misses the faces of very large boxes (a city's ground); Bullet's other test
  // finds them, with rougher normals, so it only stands in.
  if (!ray.collider) {
    ray = NearestRay{};
    ray.hitTriggers = hitTriggers;
    ray.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    dynamics_.rayTest(from, to, ray);
  }
  if (!ray.collider) return false;
  out.object = ray.collider->object;
  out.body = ray.collider->body ? ray.collider->body->object : ray.collider->object;
  out.point = fromBt(from.lerp(to, ray.m_closestHitFraction));
  out.normal = fromBt(ray.normal).normalized();
  // The direction has unit length, so a fraction of 0.2 over 50 m is 10 m.
  out.distance = ray.m_closestHitFraction * maxDistance;
  return true;
}

std::vector<SceneObject> PhysicsScene::overlapSphere(Vec3 centre, float radius) {
  if (!(radius > 0)) return {};
  if (!delivering_) sync();
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(toBt(centre, Quat::identity()));
  Touching touching;
  touching.probe = &probe;
  // Triggers are found too, as Touching does not filter them out.
  dynamics_.contactTest(&probe, touching);
  auto& v = touching.found;
  auto byHandle = [](SceneObject a, SceneObject b) { return a.index() < b.index(); };
  // Sorting makes the result independent of Bullet's order and brings duplicates together for
  // unique: indices 7, 3, 7 from an object with two colliders end as 3, 7.
  std::sort(v.begin(), v.end(), byHandle);
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

}  // namespace dv::engine
