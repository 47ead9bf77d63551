#include "engine/physics/contacts.h"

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

// Merges two key-ordered maps, calling `both`, `onlyOld` or `onlyNew` for each key in order.
template <class Map, class Both, class Old, class New>
void merge(const Map& older, const Map& newer, Both both, Old onlyOld, New onlyNew) {
  auto o = older.begin(), n = newer.begin();
  while (o != older.end() || n != newer.end()) {
    if (n == newer.end() || (o != older.end() && o->first < n->first)) {
      onlyOld(o++->second);
    } else if (o == older.end() || n->first < o->first) {
      onlyNew(n++->second);
    } else {
      both(n->second);
      ++o, ++n;
    }
  }
}

}  // namespace

void ContactTracker::touch(const ColliderRecord& a, const ColliderRecord& b, float distance,
                           float impulse) {
  bool swap = b.key < a.key;
  const ColliderRecord& lo = swap ? b : a;
  const ColliderRecord& hi = swap ? a : b;
  auto [it, fresh] = gathering_.try_emplace(Key{lo.key, hi.key});
  if (fresh) it->second = {sideOf(lo), sideOf(hi), lo.trigger || hi.trigger, false, 0, &lo, &hi};
  it->second.met = it->second.met || distance <= 0 || impulse > 0;
  it->second.impulse += impulse;
}

std::map<ContactTracker::Key, ContactTracker::Pair> ContactTracker::folded() const {
  std::map<Key, Pair> sides;
  for (const auto& [key, p] : gathering_) {
    std::uint64_t ka = sideKey(*p.colliderA, p.zone), kb = sideKey(*p.colliderB, p.zone);
    bool swap = kb < ka;
    auto [it, fresh] = sides.try_emplace(swap ? Key{kb, ka} : Key{ka, kb});
    Pair& s = it->second;
    if (fresh) {
      s = p;
      if (swap) std::swap(s.a, s.b);
      s.members.clear();
    } else {
      s.met = s.met || p.met;
      s.impulse += p.impulse;
    }
    s.members.push_back(key);
  }
  return sides;
}

void ContactTracker::endStep(std::vector<PairEvent>& out) {
  using K = PairEvent::Kind;
  auto emit = [&out](K kind, const Pair& p) { out.push_back({kind, p.a, p.b, p.impulse}); };
  std::map<Key, Pair> step = folded();
  gathering_.clear();
  std::erase_if(step,
                [this](const auto& kv) { return !kv.second.met && !touching_.contains(kv.first); });
  merge(
      touching_, step,
      [&](const Pair& p) {
        if (p.zone) emit(K::Stay, p);
      },
      [&](const Pair& p) {
        if (p.zone) emit(K::Exit, p);
      },
      [&](const Pair& p) {
        if (!p.zone) return emit(K::Hit, p);
        emit(K::Enter, p);
        emit(K::Stay, p);
      });
  touching_.swap(step);
}

void ContactTracker::endPairsOf(std::uint64_t colliderKey, std::vector<PairEvent>& out) {
  for (auto it = touching_.begin(); it != touching_.end();) {
    std::erase_if(it->second.members, [colliderKey](const Key& k) {
      return k.first == colliderKey || k.second == colliderKey;
    });
    if (!it->second.members.empty()) {
      ++it;
      continue;
    }
    if (it->second.zone) out.push_back({PairEvent::Kind::Exit, it->second.a, it->second.b, 0});
    it = touching_.erase(it);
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
