// Turns the collider pairs touching after each step into zone and hit events: one set per pair
// however many contact points Bullet found, in the order of the pairs' keys. Colliders meet as
// the hooks name them: the solids of one body hit as one, the solids of one object enter a zone
// as one, and each trigger is a zone of its own, so a car of two boxes rams once and drives into
// a zone once. A pair begins when
// its shapes really meet (a point at or below zero distance, or one that took an impulse). A hit
// pair lasts while Bullet keeps any point for it, so resting contact does not flicker; a zone
// pair lasts while its shapes overlap, whatever points the broadphase's wider bounds keep alive.
// Internal.
#pragma once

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

class ContactTracker {
 public:
  // Records one contact point of the step being gathered.
  void touch(const ColliderRecord& a, const ColliderRecord& b, float distance, float impulse);
  // Drops the zone pairs gathered this step whose shapes `apart` finds no longer overlapping.
  template <class Apart>
  void dropApartZones(Apart apart) {
    std::erase_if(gathering_, [&](const auto& kv) {
      return kv.second.zone && apart(*kv.second.colliderA, *kv.second.colliderB);
    });
  }
  // Compares the step just gathered with the one before and emits its events.
  void endStep(std::vector<PairEvent>& out);
  // Ends the pairs the collider takes part in now, emitting exits for their zones; a body's
  // pair goes on while another of its colliders still touches.
  void endPairsOf(std::uint64_t colliderKey, std::vector<PairEvent>& out);

 private:
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  struct Pair {
    PairSide a, b;
    bool zone = false;
    bool met = false;  // some point of this step is a real contact
    float impulse = 0;
    const ColliderRecord* colliderA = nullptr;  // valid while the step is gathered
    const ColliderRecord* colliderB = nullptr;
    std::vector<Key> members;  // the collider pairs behind a pair of sides
  };
  // The pairs of this step by side: the collider pairs folded per body.
  std::map<Key, Pair> folded() const;

  std::map<Key, Pair> touching_, gathering_;
};

// Calls the hooks of one event on both sides' scripts.
void dispatchEvent(World& world, const PairEvent& e);

}  // namespace dv::engine
