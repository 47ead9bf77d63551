#include "engine/physics/box_overlap.h"

namespace dv::engine {

namespace {
// Added to the rotation's magnitudes so that a cross axis of two near-parallel edges, whose
// length is all rounding, never separates boxes that overlap.
constexpr btScalar kParallel = 1e-6f;
}  // namespace

// B's frame and centre seen from A's: the fifteen candidate axes are A's three, B's three and
// the nine cross products of an edge of each.
bool boxesOverlap(const btVector3& halfA, const btTransform& placeA, const btVector3& halfB,
                  const btTransform& placeB) {
  btMatrix3x3 r = placeA.getBasis().transposeTimes(placeB.getBasis());
  btVector3 t = (placeB.getOrigin() - placeA.getOrigin()) * placeA.getBasis();
  btMatrix3x3 size;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) size[i][j] = btFabs(r[i][j]) + kParallel;
  for (int i = 0; i < 3; ++i) {
    btScalar reach = halfB[0] * size[i][0] + halfB[1] * size[i][1] + halfB[2] * size[i][2];
    if (btFabs(t[i]) > halfA[i] + reach) return false;
  }
  for (int j = 0; j < 3; ++j) {
    btScalar reach = halfA[0] * size[0][j] + halfA[1] * size[1][j] + halfA[2] * size[2][j];
    btScalar along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (btFabs(along) > reach + halfB[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      btScalar reachA = halfA[i1] * size[i2][j] + halfA[i2] * size[i1][j];
      btScalar reachB = halfB[j1] * size[i][j2] + halfB[j2] * size[i][j1];
      btScalar along = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (btFabs(along) > reachA + reachB) return false;
    }
  }
  return true;
}

}  // namespace dv::engine
