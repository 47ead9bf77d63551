// How the engine sets Bullet up; the benchmarks' raw-Bullet baseline uses the same. Internal.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace dv::engine {

inline constexpr float kGravity = 9.81f;  // metres per second squared, straight down

// A moved collider's broadphase bounds reach this share of its half size further along its
// motion, so the tree is refitted only when it leaves them.
inline constexpr btScalar kBroadphasePrediction = 0.5f;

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
}

}  // namespace dv::engine
