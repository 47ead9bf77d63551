// How the engine sets Bullet up; the benchmarks' raw-Bullet baseline uses the same. Internal.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace dv::engine {

inline constexpr float kGravity = 9.81f;  // metres per second squared, straight down

// A moved collider's broadphase bounds reach this share of its half size further along its
// motion, so the tree is refitted, and the leaf met against both trees again, only when it
// leaves them: a walker or a car in traffic about once every twenty steps.
inline constexpr btScalar kBroadphasePrediction = 2.0f;

// Bullet fills pools of 4,096 contact manifolds and pair algorithms up front by default, most
// of a play's start-up page faults; a scene needs far fewer, and Bullet takes the rest from the
// heap when a pool runs out.
inline constexpr int kPoolEntries = 256;

inline btDefaultCollisionConstructionInfo collisionPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kPoolEntries;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kPoolEntries;
  return info;
}

inline void tuneBroadphase(btDbvtBroadphase& broadphase) {
  broadphase.m_prediction = kBroadphasePrediction;
  // The still tree is built whole when a scene settles; once a leaf joins it later, Bullet would
  // reorder a path for every hundredth leaf a step, a twentieth of the city's step, for a tree
  // that stays as good with one path a step.
  broadphase.m_fupdates = 0;
}

}  // namespace dv::engine
