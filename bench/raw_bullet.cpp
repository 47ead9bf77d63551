/*
 * Steps a bare Bullet world of boxes one frame at a time, as a yardstick for engine frames. Movers
 * and collision objects are built in the same order, so index i means the same box in both lists.
 * A frame advances the movers, copies their positions into Bullet only in a moving scene, then
 * steps the world and counts contact points.
 */
#include "bench/raw_bullet.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/physics/tuning.h"

namespace dv::bench {

Vec3 circleStep(Vec3 centre, float& angle, float dt) {
  angle += kTurnRate * dt;
  return centre + Vec3{std::cos(angle), 0, std::sin(angle)};
}

std::vector<Plain> plainMovers(std::int64_t n) {
  // Rounded up so the grid holds all n: for n = 10 the side is 4, and mover 9 lands in column 1,
  // row 2.
  auto side = static_cast<std::int64_t>(std::ceil(std::sqrt(static_cast<double>(n))));
  std::vector<Plain> movers;
  for (std::int64_t i = 0; i < n; ++i) {
    Vec3 centre{kSpacing * static_cast<float>(i % side), 0,
                kSpacing * static_cast<float>(i / side)};
    movers.push_back({centre, 0.1f * static_cast<float>(i), centre});
  }
  return movers;
}

// Bullet is set up as the engine sets it up; objects go into the broadphase in a shuffled order,
// which keeps its tree balanced.
RawScene::RawScene(std::int64_t n, bool moving, bool tuned)
    : moving_(moving),
      movers_(plainMovers(n)),
      config_(tuned ? engine::collisionPools() : btDefaultCollisionConstructionInfo()) {
  dynamics_.setForceUpdateAllAabbs(false);
  if (tuned) engine::tuneBroadphase(broadphase_);
  for (const Plain& p : movers_) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(&box_);
    o->getWorldTransform().setOrigin({p.centre.x, p.centre.y, p.centre.z});
    if (moving)
      o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    objects_.push_back(std::move(o));
  }
  std::vector<btCollisionObject*> order;
  for (auto& o : objects_) order.push_back(o.get());
  std::shuffle(order.begin(), order.end(), std::mt19937(1));
  for (btCollisionObject* o : order) {
    dynamics_.addCollisionObject(o);
    o->forceActivationState(ISLAND_SLEEPING);
  }
}

RawScene::~RawScene() {
  // The world keeps raw pointers, and objects_, declared last, is destroyed before it, so the
  // objects must leave the world here.
  for (auto& o : objects_) dynamics_.removeCollisionObject(o.get());
}

void RawScene::frame(float dt) {
  for (std::size_t i = 0; i < movers_.size(); ++i) {
    Plain& p = movers_[i];
    p.position = circleStep(p.centre, p.angle, dt);
    if (!moving_) continue;
    objects_[i]->getWorldTransform().setOrigin({p.position.x, p.position.y, p.position.z});
    // The objects sleep and forced updates are off, so the step would leave a moved box's bounds
    // at its old place.
    dynamics_.updateSingleAabb(objects_[i].get());
  }
  benchmark::ClobberMemory();
  // With zero substeps Bullet takes a single step of exactly dt.
  dynamics_.stepSimulation(dt, 0);
  int points = 0;
  for (int i = 0, n = dispatcher_.getNumManifolds(); i < n; ++i)
    points += dispatcher_.getManifoldByIndexInternal(i)->getNumContacts();
  benchmark::DoNotOptimize(points);
}

}  // namespace dv::bench
