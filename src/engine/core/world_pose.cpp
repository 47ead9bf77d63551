// The world's transforms: cached world poses, moves in world space and changes of parent.
#include "engine/core/world.h"

#include <utility>

namespace dv::engine {

void World::markDirty(std::uint32_t index) {
  ObjectRecord& r = objects_[index];
  ++r.poseVersion;
  r.worldDirty = true;
  if (!std::exchange(r.moved, true)) moved_.push_back(index);
  for (auto c : r.children) markDirty(c);
}

void World::takeMoved(std::vector<std::uint32_t>& out) {
  out.clear();
  out.swap(moved_);
  for (std::uint32_t index : out)
    if (index < objects_.size()) objects_[index].moved = false;
}

const Pose& World::worldPose(SceneObject o) {
  static const Pose kNone{};
  ObjectRecord* r = record(o);
  if (!r) return kNone;
  if (r->worldDirty) {
    if (r->parent == kNoObject) {
      r->world = r->local;
    } else {
      const Pose& p = worldPose(handleOf(r->parent));
      r->world.rotation = (p.rotation * r->local.rotation).normalized();
      r->world.position = p.position + p.rotation * scale(p.scale, r->local.position);
      r->world.scale = scale(p.scale, r->local.scale);
    }
    r->worldDirty = false;
  }
  return r->world;
}

void World::setLocalPose(SceneObject o, const Pose& local) {
  ObjectRecord* r = record(o);
  if (!r) return;
  r->local = local;
  markDirty(o.index());
}

namespace {
Vec3 divide(Vec3 a, Vec3 b) {
  auto safe = [](float x, float y) { return y != 0 ? x / y : 0.0f; };
  return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}
}  // namespace

void World::setWorldPosition(SceneObject o, Vec3 p) {
  ObjectRecord* r = record(o);
  if (!r) return;
  if (r->parent == kNoObject) {
    r->local.position = p;
  } else {
    const Pose& parent = worldPose(handleOf(r->parent));
    r->local.position = divide(parent.rotation.conjugate() * (p - parent.position), parent.scale);
  }
  markDirty(o.index());
}

void World::setWorldRotation(SceneObject o, Quat q) {
  ObjectRecord* r = record(o);
  if (!r) return;
  Pose local = r->local;
  local.rotation = r->parent == kNoObject
                       ? q.normalized()
                       : (worldPose(handleOf(r->parent)).rotation.conjugate() * q).normalized();
  setLocalPose(o, local);
}

void World::setWorldPositionAndRotation(SceneObject o, Vec3 p, Quat q) {
  ObjectRecord* r = record(o);
  if (!r) return;
  Pose local = r->local;
  if (r->parent == kNoObject) {
    local.position = p;
    local.rotation = q.normalized();
  } else {
    const Pose& parent = worldPose(handleOf(r->parent));
    local.position = divide(parent.rotation.conjugate() * (p - parent.position), parent.scale);
    local.rotation = (parent.rotation.conjugate() * q).normalized();
  }
  setLocalPose(o, local);
}

void World::setParent(SceneObject o, SceneObject parent) {
  ObjectRecord* r = record(o);
  if (!r || (parent && !record(parent))) return;
  // Refuse to make an object its own ancestor.
  for (SceneObject a = parent; a; a = handleOf(record(a)->parent))
    if (a == o) return;
  Pose world = worldPose(o);
  detach(o.index());
  if (parent) {
    r->parent = parent.index();
    record(parent)->children.push_back(o.index());
  } else {
    roots_.push_back(o.index());
  }
  setWorldPosition(o, world.position);
  setWorldRotation(o, world.rotation);
  if (!sceneStarted_) return;
  bool shouldBeActive = r->activeSelf && parentActive(*r);
  if (shouldBeActive && !r->activeInHierarchy) activateTree(o.index());
  if (!shouldBeActive && r->activeInHierarchy) deactivateTree(o.index());
  if (shouldBeActive && r->activeInHierarchy) notifyReparented(o.index());
}

void World::notifyReparented(std::uint32_t index) {
  SceneObject self = handleOf(index);
  ObjectRecord* r = record(self);
  for (std::size_t i = 0; r && i < r->components.size(); ++i, r = record(self))
    r->components[i]->onReparented();
  for (std::size_t i = 0; r && i < r->children.size(); ++i, r = record(self))
    notifyReparented(r->children[i]);
}

}  // namespace dv::engine
