/*
 * Folds contact points into zone and hit events. touch gathers a step's points into one entry per
 * collider pair in gathering_, and endStep compares that map with touching_, the pairs of the step
 * before, then makes it the new touching_. endPairsOf works on touching_ alone and closes pairs
 * between steps. dispatchEvent later hands a finished event to the scripts of both sides.
 */
#include "engine/physics/contacts.h"

#include "engine/physics/records.h"

namespace dv::engine {

namespace {

PairSide sideOf(const ColliderRecord& c) {
  return {c.object, c.body ? c.body->object : SceneObject{}};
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
  // Ordering by key gives a pair a single entry whichever way round its colliders arrive: keys 7
  // and 3 are stored as {3, 7}, with the collider of key 3 as side a.
  bool swap = b.key < a.key;
  const ColliderRecord& lo = swap ? b : a;
  const ColliderRecord& hi = swap ? a : b;
  auto [it, fresh] = gathering_.try_emplace(Key{lo.key, hi.key});
  if (fresh) it->second = {sideOf(lo), sideOf(hi), lo.trigger || hi.trigger, false, 0, &lo, &hi};
  it->second.met = it->second.met || distance <= 0 || impulse > 0;
  it->second.impulse += impulse;
}

void ContactTracker::endStep(std::vector<PairEvent>& out) {
  using K = PairEvent::Kind;
  auto emit = [&out](K kind, const Pair& p) { out.push_back({kind, p.a, p.b, p.impulse}); };
  // Pairs that only came near are dropped here unless they were touching before, so this has to
  // run before the merge, which would take them for new pairs.
  std::erase_if(gathering_,
                [this](const auto& kv) { return !kv.second.met && !touching_.contains(kv.first); });
  merge(
      touching_, gathering_,
      [&](const Pair& p) {
        if (p.zone) emit(K::Stay, p);
      },
      [&](const Pair& p) {
        if (p.zone) emit(K::Exit, p);
      },
      [&](const Pair& p) {
        // A solid pair reports only its start; its later steps and its end are silent.
        if (!p.zone) return emit(K::Hit, p);
        emit(K::Enter, p);
        emit(K::Stay, p);
      });
  // The swap leaves the older step's pairs in gathering_, and clearing them keeps their impulses
  // and met flags out of the next step.
  touching_.swap(gathering_);
  gathering_.clear();
}

void ContactTracker::endPairsOf(std::uint64_t colliderKey, std::vector<PairEvent>& out) {
  for (auto it = touching_.begin(); it != touching_.end();) {
    if (it->first.first != colliderKey && it->first.second != colliderKey) {
      ++it;
      continue;
    }
    // The entry is erased below, so the next endStep cannot report this exit a second time.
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
