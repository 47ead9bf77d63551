// Whether two boxes overlap, by the separating-axis test: exact for boxes and several times
// cheaper than Bullet's general distance search. Internal to engine/physics.
#pragma once

#include <LinearMath/btTransform.h>

namespace dv::engine {

// Half extents are the boxes' full ones (their margins included); touching counts as overlap.
bool boxesOverlap(const btVector3& halfA, const btTransform& placeA, const btVector3& halfB,
                  const btTransform& placeB);

}  // namespace dv::engine
