// How the engine sets Bullet up; the benchmarks' raw-Bullet baseline uses the same. Internal.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace dv::engine {

// A moved collider's broadphase bounds reach this share of its half size further along its
// motion, so the tree is refitted only when it leaves them.
inline constexpr btScalar kBroadphasePrediction = 0.5f;

inline void tuneBroadphase(btDbvtBroadphase& broadphase) {
  broadphase.m_prediction = kBroadphasePrediction;
}

}  // namespace dv::engine
