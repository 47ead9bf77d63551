// The world's transforms: cached world poses, moves in world space and changes of parent.
#include "engine/core/world.h"

#include <utility>

namespace dv::engine {

// Walks the whole subtree even where it is stale already: each slot's pose version must rise with
// every move, since physics compares versions.
void World::markDirty(std::uint32_t index) {
  Transform& t = transforms_[index];
  touch(index, t);
  if (!t.hasChildren) return;
  for (auto c : objects_[index].children) markDirty(c);
}

void World::listMoved(std::uint32_t index) {
  transforms_[index].moved = true;
  moved_.push_back(index);
}

void World::takeMoved(std::vector<std::uint32_t>& out) {
  out.clear();
  // The swap leaves the caller's emptied buffer to collect the next moves, so the storage of both
  // is reused.
  out.swap(moved_);
  for (std::uint32_t index : out)
    if (index < transforms_.size()) transforms_[index].moved = false;
}

// Only a child's cache goes stale: its parent is live as long as it is.
const Pose& World::refreshWorld(Transform& t) {
  // Brings stale ancestors up to date first, by recursion through worldPose, as far as a clean one
  // or the root.
  const Pose& p = worldPose(handleOf(t.parent));
  t.world.rotation = (p.rotation * t.local.rotation).normalized();
  t.world.position = p.position + p.rotation * scale(p.scale, t.local.position);
  t.world.scale = scale(p.scale, t.local.scale);
  t.worldDirty = false;
  return t.world;
}

void World::setLocalPose(SceneObject o, const Pose& local) {
  Transform* t = transform(o);
  if (!t) return;
  t->local = local;
  markDirty(o.index());
}

namespace {
Vec3 divide(Vec3 a, Vec3 b) {
  // A zero scale on an axis cannot be undone; the result there is 0 instead of an infinity or NaN.
  auto safe = [](float x, float y) { return y != 0 ? x / y : 0.0f; };
  return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}

// The local position under a parent that puts the object at world position p.
Vec3 localPosition(const Pose& parent, Vec3 p) {
  // Undoes the steps of refreshWorld in reverse order; the conjugate is the inverse only for a
  // unit rotation. With an unrotated parent at x = 10 and scale 2, world x = 12 gives local x =
  // (12 - 10) / 2 = 1.
  return divide(parent.rotation.conjugate() * (p - parent.position), parent.scale);
}
}  // namespace

void World::setWorldPosition(SceneObject o, Vec3 p) {
  Transform* t = transform(o);
  if (!t) return;
  t->local.position = t->parent == kNoObject ? p : localPosition(worldPose(handleOf(t->parent)), p);
  markDirty(o.index());
}

void World::setWorldRotation(SceneObject o, Quat q) {
  Transform* t = transform(o);
  if (!t) return;
  t->local.rotation = t->parent == kNoObject
                          ? unit(q)
                          : (worldPose(handleOf(t->parent)).rotation.conjugate() * q).normalized();
  markDirty(o.index());
}

// setWorldPositionAndRotation for a child or an object with children.
void World::placeInTree(std::uint32_t index, Vec3 p, Quat q) {
  Transform& t = transforms_[index];
  if (t.parent == kNoObject) {
    t.local.position = p;
    t.local.rotation = unit(q);
  } else {
    const Pose& parent = worldPose(handleOf(t.parent));
    t.local.position = localPosition(parent, p);
    t.local.rotation = (parent.rotation.conjugate() * q).normalized();
  }
  markDirty(index);
}

void World::setParent(SceneObject o, SceneObject parent) {
  ObjectRecord* r = record(o);
  if (!r || (parent && !record(parent))) return;
  // Refuse to make an object its own ancestor.
  for (SceneObject a = parent; a; a = parentOf(a))
    if (a == o) return;
  // A copy, taken while the old parent still applies. Only position and rotation are restored
  // below; the local scale stays, so the world scale follows the new parent.
  Pose world = worldPose(o);
  detach(o.index());
  if (parent)
    adopt(parent.index(), o.index());
  else
    roots_.push_back(o.index());
  setWorldPosition(o, world.position);
  setWorldRotation(o, world.rotation);
  if (!sceneStarted_) return;
  bool shouldBeActive = r->activeSelf && parentActive(o.index());
  if (shouldBeActive && !r->activeInHierarchy) activateTree(o.index());
  if (!shouldBeActive && r->activeInHierarchy) deactivateTree(o.index());
  // The active state is read again after the calls above, so an object just activated is notified
  // too.
  if (shouldBeActive && r->activeInHierarchy) notifyReparented(o.index());
}

void World::notifyReparented(std::uint32_t index) {
  SceneObject self = handleOf(index);
  ObjectRecord* r = record(self);
  // The record is looked up again after each hook, which ends the loop if the object is gone;
  // indexing lets the list grow meanwhile.
  for (std::size_t i = 0; r && i < r->components.size(); ++i, r = record(self))
    r->components[i]->onReparented();
  for (std::size_t i = 0; r && i < r->children.size(); ++i, r = record(self))
    notifyReparented(r->children[i]);
}

}  // namespace dv::engine
