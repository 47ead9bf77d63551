#include "engine/physics/contacts.h"

#include <algorithm>
#include <iterator>

#include "engine/physics/records.h"

namespace dv::engine {

namespace {

PairSide sideOf(const ColliderRecord& c) {
  return {c.object, c.body ? c.body->object : SceneObject{}};
}

}  // namespace

void ContactTracker::touch(const ColliderRecord& a, const ColliderRecord& b, float distance,
                           float impulse) {
  bool swap = b.key < a.key;
  const ColliderRecord& lo = swap ? b : a;
  const ColliderRecord& hi = swap ? a : b;
  auto [it, fresh] = pairs_.try_emplace(Key{lo.key, hi.key});
  Pair& p = it->second;
  if (fresh) p.zone = lo.trigger || hi.trigger;
  if (!p.gathered) {
    p.a = sideOf(lo), p.b = sideOf(hi);
    p.gathered = true, p.met = false, p.apart = false, p.impulse = 0;
    p.colliderA = &lo, p.colliderB = &hi;
    gathered_.push_back(&p);
  }
  p.met = p.met || distance <= 0 || impulse > 0;
  p.impulse += impulse;
}

// In the pairs' key order: stays of the zones that go on, exits of those that end, hits and
// entries of the pairs that begin.
void ContactTracker::endStep(std::vector<PairEvent>& out) {
  using K = PairEvent::Kind;
  auto emit = [&out](K kind, const Pair& p) { out.push_back({kind, p.a, p.b, p.impulse}); };
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Pair& p = it->second;
    bool on = p.gathered && !p.apart && (p.met || p.touching);
    if (p.touching && !on && p.zone) emit(K::Exit, p);
    if (!p.touching && on) {
      if (p.zone) emit(K::Enter, p);
      emit(p.zone ? K::Stay : K::Hit, p);
    } else if (on && p.zone) {
      emit(K::Stay, p);
    }
    p.touching = on;
    bool kept = p.gathered;
    p.gathered = false;
    it = kept ? std::next(it) : pairs_.erase(it);
  }
  gathered_.clear();
}

void ContactTracker::endPairsOf(std::uint64_t colliderKey, std::vector<PairEvent>& out) {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first.first != colliderKey && it->first.second != colliderKey) {
      ++it;
      continue;
    }
    if (it->second.zone && it->second.touching)
      out.push_back({PairEvent::Kind::Exit, it->second.a, it->second.b, 0});
    std::erase(gathered_, &it->second);
    it = pairs_.erase(it);
  }
}

namespace {

// Zone and hit hooks reach the collider's own object and, when its body sits on an ancestor,
// the body's object too, so a script on a car's root hears the zones of its children.
void deliverTo(World& world, const PairSide& self, const PairSide& other, const PairEvent& e) {
  auto hook = [&](SceneScript& s) {
    switch (e.kind) {
      case PairEvent::Kind::Enter:
        return s.onZoneEnter(other.collider);
      case PairEvent::Kind::Stay:
        return s.onZoneStay(other.collider);
      case PairEvent::Kind::Exit:
        return s.onZoneExit(other.collider);
      case PairEvent::Kind::Hit:
        return s.onHit(Hit{other.body == SceneObject{} ? other.collider : other.body, e.impulse});
    }
  };
  world.dispatch(self.collider, hook, true);
  if (self.body != SceneObject{} && self.body != self.collider)
    world.dispatch(self.body, hook, true);
}

}  // namespace

void dispatchEvent(World& world, const PairEvent& e) {
  deliverTo(world, e.a, e.b, e);
  deliverTo(world, e.b, e.a, e);
}

}  // namespace dv::engine
