// Turns the collider pairs touching after each step into zone and hit events: one set per pair
// however many contact points Bullet found, in the order of the pairs' keys. Colliders meet as
// the hooks name them: the solids of one body hit as one, the solids of one object enter a zone
// as one, and each trigger is a zone of its own, so a car of two boxes rams once and drives into
// a zone once. A hit pair begins when its shapes really meet (a point at or below zero distance,
// or one that took an impulse) and lasts while Bullet keeps any point for it, so resting contact
// does not flicker; a zone pair is gathered when its shapes' bounds meet and lasts while the
// shapes overlap. Internal.
#pragma once

#include <LinearMath/btTransform.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/world.h"

namespace dv::engine {

struct ColliderRecord;

// One collider of a pair: its object, and the object of its body (empty without one).
struct PairSide {
  SceneObject collider;
  SceneObject body;
};

struct PairEvent {
  enum class Kind : std::uint8_t { Enter, Stay, Exit, Hit };
  Kind kind;
  PairSide a, b;
  float impulse = 0;
};

// The last exact test of a zone pair: where both shapes stood and what it found, so a pair
// neither side of which has moved is not tested again.
struct ZoneCheck {
  const void* shapeA = nullptr;
  const void* shapeB = nullptr;
  btTransform placeA, placeB;
  bool apart = false;
};

class ContactTracker {
 public:
  // Records contact points of the step being gathered: whether any is a real contact (at or
  // below zero distance, or one that took an impulse) and their impulses' sum.
  void touch(const ColliderRecord& a, const ColliderRecord& b, bool met, float impulse);
  // Marks the zone pairs gathered this step whose shapes `apart` finds no longer overlapping.
  template <class Apart>
  void dropApartZones(Apart apart) {
    for (ColliderPair* p : gathered_)
      if (p->zone) p->apart = apart(*p->colliderA, *p->colliderB, p->check);
  }
  // Compares the step just gathered with the one before and emits its events.
  void endStep(std::vector<PairEvent>& out);
  // Ends the pairs the collider takes part in now, emitting exits for their zones; a body's
  // pair goes on while another of its colliders still touches.
  void endPairsOf(std::uint64_t colliderKey, std::vector<PairEvent>& out);

 private:
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  // Two colliders Bullet keeps points for, touching or not. Kept from step to step, as are the
  // pairs of sides, so a step allocates only for pairs that are new to Bullet.
  struct ColliderPair {
    bool zone = false;
    bool gathered = false;  // some point of it came this step
    bool met = false;       // some point of this step is a real contact
    bool apart = false;     // a zone whose shapes no longer overlap
    float impulse = 0;
    const ColliderRecord* colliderA = nullptr;  // valid while the step is gathered
    const ColliderRecord* colliderB = nullptr;
    ZoneCheck check;
  };
  // Two sides as the hooks name them, and the collider pairs behind them this step.
  struct Pair {
    PairSide a, b;
    bool zone = false;
    bool touching = false;  // begun, and not yet ended
    bool gathered = false;
    bool met = false;
    float impulse = 0;
    std::vector<Key> members;
  };
  void fold(const Key& key, const ColliderPair& p);

  std::map<Key, ColliderPair> colliders_;
  std::vector<ColliderPair*> gathered_;
  std::map<Key, Pair> sides_;
};

// Calls the hooks of one event on both sides' scripts.
void dispatchEvent(World& world, const PairEvent& e);

}  // namespace dv::engine
