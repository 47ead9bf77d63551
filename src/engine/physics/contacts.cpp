#include "engine/physics/contacts.h"

#include <algorithm>
#include <iterator>

#include "engine/physics/records.h"

namespace dv::engine {

namespace {

PairSide sideOf(const ColliderRecord& c) {
  return {c.object, c.body ? c.body->object : SceneObject{}};
}

// Each side as its hook names it: a trigger is a zone of its own; in a zone a solid counts as
// its object (the hook names the collider's object), in a hit as its body (the hook names the
// body's object), or its object when it has none. The whole-object slot sorts after the
// object's colliders, so the order stays by object.
std::uint64_t sideKey(const ColliderRecord& c, bool zone) {
  constexpr std::uint64_t wholeObject = 0xffffffffu;
  if (c.trigger) return c.key;
  SceneObject named = c.body && !zone ? c.body->object : c.object;
  return std::uint64_t{named.index()} << 32 | wholeObject;
}

}  // namespace

void ContactTracker::touch(const ColliderRecord& a, const ColliderRecord& b, bool met,
                           float impulse) {
  bool swap = b.key < a.key;
  const ColliderRecord& lo = swap ? b : a;
  const ColliderRecord& hi = swap ? a : b;
  auto [it, fresh] = colliders_.try_emplace(Key{lo.key, hi.key});
  ColliderPair& p = it->second;
  if (fresh) p.zone = lo.trigger || hi.trigger;
  if (!p.gathered) {
    p.gathered = true, p.met = false, p.apart = false, p.impulse = 0;
    p.colliderA = &lo, p.colliderB = &hi;
    gathered_.push_back(&p);
  }
  p.met = p.met || met;
  p.impulse += impulse;
}

// Adds a collider pair of this step to the pair of its sides.
void ContactTracker::fold(const Key& key, const ColliderPair& p) {
  std::uint64_t ka = sideKey(*p.colliderA, p.zone), kb = sideKey(*p.colliderB, p.zone);
  bool swap = kb < ka;
  Pair& s = sides_[swap ? Key{kb, ka} : Key{ka, kb}];
  if (!s.gathered) {
    s.a = sideOf(swap ? *p.colliderB : *p.colliderA);
    s.b = sideOf(swap ? *p.colliderA : *p.colliderB);
    s.zone = p.zone;
    s.gathered = true, s.met = false, s.impulse = 0;
    s.members.clear();
  }
  s.met = s.met || p.met;
  s.impulse += p.impulse;
  s.members.push_back(key);
}

// In the sides' key order: stays of the zones that go on, exits of those that end, hits and
// entries of the pairs that begin.
void ContactTracker::endStep(std::vector<PairEvent>& out) {
  using K = PairEvent::Kind;
  for (auto it = colliders_.begin(); it != colliders_.end();) {
    ColliderPair& p = it->second;
    if (p.gathered && !p.apart) fold(it->first, p);
    bool kept = p.gathered;
    p.gathered = false;
    it = kept ? std::next(it) : colliders_.erase(it);
  }
  gathered_.clear();
  auto emit = [&out](K kind, const Pair& p) { out.push_back({kind, p.a, p.b, p.impulse}); };
  for (auto it = sides_.begin(); it != sides_.end();) {
    Pair& p = it->second;
    bool on = p.gathered && (p.met || p.touching);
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
    it = kept ? std::next(it) : sides_.erase(it);
  }
}

void ContactTracker::endPairsOf(std::uint64_t colliderKey, std::vector<PairEvent>& out) {
  auto involves = [colliderKey](const Key& k) {
    return k.first == colliderKey || k.second == colliderKey;
  };
  for (auto it = colliders_.begin(); it != colliders_.end();) {
    if (!involves(it->first)) {
      ++it;
      continue;
    }
    std::erase(gathered_, &it->second);
    it = colliders_.erase(it);
  }
  for (auto it = sides_.begin(); it != sides_.end();) {
    std::erase_if(it->second.members, involves);
    if (!it->second.members.empty()) {
      ++it;
      continue;
    }
    if (it->second.zone && it->second.touching)
      out.push_back({PairEvent::Kind::Exit, it->second.a, it->second.b, 0});
    it = sides_.erase(it);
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
