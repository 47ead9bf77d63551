// The objects of the loaded scene and the lifecycle of their scripts and components.
//
// Rules scripts rely on:
// - Scene start: every object is created first; then, in document order, each script on an
//   object active in hierarchy gets onCreate and, when enabled, onEnabled. onBegin comes before
//   the script's first frame, ordered by its type's execution order, then document order.
// - An object that becomes active later: its scripts get onCreate (first time only) and
//   onEnabled at once, onBegin before their next frame. Deactivation gives onDisabled and ends
//   the routines of the scripts below; its components hear onDeactivated (zones report exits).
// - Disabled scripts and scripts on inactive objects get no frame, fixed-step, zone or hit hooks.
// - destroy() takes effect at the end of the frame, children included; handles then read empty.
// - Path and tag look-ups find only objects active in hierarchy.
#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/running.h"
#include "engine/core/scheduler.h"
#include "platform/math.h"
#include "platform/scene_object.h"
#include "platform/scene_script.h"

namespace dv::engine {

inline constexpr std::uint32_t kNoObject = 0xffffffffu;

struct Pose {
  Vec3 position;
  Quat rotation;
  Vec3 scale{1, 1, 1};
};

// What the frame's pose reads and writes need of one slot, kept apart from the rest of its
// record in one array by slot, so movers, physics and the render gather walk it contiguously.
struct Transform {
  std::uint32_t generation = 0;  // 0 while the slot is free
  std::uint32_t parent = kNoObject;
  std::uint32_t poseVersion = 0;  // changes whenever the world pose may have changed
  bool worldDirty = true;         // `world` is stale (a root reads its local pose instead)
  bool moved = false;             // the slot is listed for the next takeMoved
  bool hasChildren = false;
  Pose local;
  Pose world;  // cached for a child
};

// The rest of an object: names, state, hierarchy and parts.
struct ObjectRecord {
  std::string name;
  std::string tag;
  bool activeSelf = true;
  bool activeInHierarchy = false;
  bool destroyRequested = false;
  std::vector<std::uint32_t> children;
  std::vector<std::unique_ptr<SceneScript>> scripts;
  std::vector<std::unique_ptr<Component>> components;
};

// Records by slot in blocks that never move: a record stays in place as the scene grows, and a
// scene allocates once per block rather than between its scripts' own data.
class RecordBlocks {
 public:
  ObjectRecord& operator[](std::uint32_t i) { return blocks_[i >> kShift][i & kMask]; }
  const ObjectRecord& operator[](std::uint32_t i) const { return blocks_[i >> kShift][i & kMask]; }
  std::uint32_t size() const { return size_; }
  void grow() {
    if ((size_ & kMask) == 0) blocks_.push_back(std::make_unique<ObjectRecord[]>(kMask + 1));
    ++size_;
  }

 private:
  static constexpr std::uint32_t kShift = 8, kMask = (1u << kShift) - 1;
  std::vector<std::unique_ptr<ObjectRecord[]>> blocks_;
  std::uint32_t size_ = 0;
};

class World : public Running<World> {
 public:
  World();
  ~World();

  // The world that SceneObject handles resolve against.
  static World& current() {
    assert(running() && "no engine is running");
    return *running();
  }

  // --- building a scene (content loader) ---
  SceneObject create(std::string_view name, SceneObject parent = {});
  // The slot's pose data while the handle is live, else null.
  Transform* transform(SceneObject o) {
    if (o.index() >= transforms_.size()) return nullptr;
    Transform& t = transforms_[o.index()];
    return t.generation != 0 && t.generation == o.generation() ? &t : nullptr;
  }
  const Transform* transform(SceneObject o) const { return const_cast<World*>(this)->transform(o); }
  bool alive(SceneObject o) const { return transform(o) != nullptr; }
  ObjectRecord* record(SceneObject o) { return alive(o) ? &objects_[o.index()] : nullptr; }
  const ObjectRecord* record(SceneObject o) const {
    return alive(o) ? &objects_[o.index()] : nullptr;
  }
  ObjectRecord* recordAt(std::uint32_t index) {
    return index < transforms_.size() && transforms_[index].generation ? &objects_[index] : nullptr;
  }
  SceneObject parentOf(SceneObject o) const {
    const Transform* t = transform(o);
    return t ? handleOf(t->parent) : SceneObject{};
  }
  // `passes`: the frame passes the type has a hook of its own for; the others pass it over.
  SceneScript& addScript(SceneObject o, std::unique_ptr<SceneScript> script,
                         std::string_view typeName, ScriptPasses passes = kEveryPass);
  template <class T>
  T& addScript(SceneObject o, std::unique_ptr<T> script, std::string_view typeName) {
    return static_cast<T&>(
        addScript(o, std::unique_ptr<SceneScript>(std::move(script)), typeName, passesOf<T>));
  }
  Component& addComponent(SceneObject o, std::unique_ptr<Component> component);
  // Execution order per script type name; types not named run at 0.
  void setExecutionOrder(std::map<std::string, int, std::less<>> order);
  // Runs the scene start: components' onSceneReady, then activation with onCreate/onEnabled.
  void startScene();
  // The same in pieces: readyScene, then startRoot for each root position from 0 until it gives
  // false; nothing may run in between, so the hooks come in the order startScene gives them.
  void readyScene();
  bool startRoot(std::size_t position);
  // Brings an object built during play, or parts added to one, into the running scene.
  void join(SceneObject o);
  // Tears the whole scene down: deactivation hooks, then every object is freed.
  void clear();

  // --- the frame (runtime) ---
  void beginPending();
  // onFrame for each live script that has begun and whose type has one, in the order they went
  // live; the same for onFixedStep.
  void frame();
  void fixedStep();
  // The overlay pass: onOverlay for the same scripts.
  void overlay(Overlay& out);
  void flushDestroys();

  // --- object operations behind SceneObject ---
  void setActive(SceneObject o, bool active);
  void setParent(SceneObject o, SceneObject parent);
  void requestDestroy(SceneObject o);
  void requestRemoveScript(SceneObject o, SceneScript* script);
  void setScriptEnabled(SceneScript& s, bool enabled);
  // A root's world pose is its local one; a child's is cached until something above it moves.
  // The reference holds until the next object is created.
  const Pose& worldPose(SceneObject o) {
    Transform* t = transform(o);
    if (!t) return kNoPose;
    if (t->parent == kNoObject) return t->local;
    return t->worldDirty ? refreshWorld(*t) : t->world;
  }
  // The pose version of a live slot (physics compares it with the one it last pushed).
  std::uint32_t poseVersion(std::uint32_t index) const { return transforms_[index].poseVersion; }
  void setLocalPose(SceneObject o, const Pose& local);
  void setWorldPosition(SceneObject o, Vec3 p);
  void setWorldRotation(SceneObject o, Quat q);
  // Swaps in the indices of the objects whose world pose may have changed since the last call,
  // each once (physics pushes only those). An index may since name a freed or new object.
  void takeMoved(std::vector<std::uint32_t>& out);
  // Both at once: one change of the pose, one notice to the children. A root with no children
  // takes them as they are, with nothing else to work out.
  void setWorldPositionAndRotation(SceneObject o, Vec3 p, Quat q) {
    Transform* t = transform(o);
    if (!t) return;
    if (t->parent != kNoObject || t->hasChildren) return placeInTree(o.index(), p, q);
    t->local.position = p;
    t->local.rotation = unit(q);
    touch(o.index(), *t);
  }
  SceneObject handleOf(std::uint32_t index) const {
    if (index >= transforms_.size() || !transforms_[index].generation) return {};
    return {index, transforms_[index].generation};
  }
  SceneObject find(std::string_view path) const;
  // The same walk, whatever the active state (content references, the console's activate).
  SceneObject findAny(std::string_view path) const;
  SceneObject findChild(SceneObject from, std::string_view path) const;
  SceneObject findWithTag(std::string_view tag) const;
  std::string pathOf(SceneObject o) const;
  const std::vector<std::uint32_t>& roots() const { return roots_; }
  // The n-th component of this kind on the object, or null.
  Component* component(SceneObject o, ComponentKind kind, int slot) const;
  template <class T>
  T* component(SceneObject o, ComponentKind kind, int slot = 0) const {
    return static_cast<T*>(component(o, kind, slot));
  }
  // Every object in document order (depth first from the roots); `visit` may not change the tree.
  void forEachObject(const std::function<void(SceneObject)>& visit) const;

  // Calls `hook` on each live script of the object (pointer and animation events, which may
  // come before a script's onBegin), or with `begunOnly` on each that has begun too (zones, hits).
  template <class Fn>
  void dispatch(SceneObject o, Fn&& hook, bool begunOnly = false) {
    ObjectRecord* r = record(o);
    if (!r || !r->activeInHierarchy) return;
    for (std::size_t i = 0; i < r->scripts.size(); ++i) {
      SceneScript* s = r->scripts[i].get();
      if (isLive(*s) && (!begunOnly || hasBegun(*s))) hook(*s);
      r = record(o);  // a hook may have destroyed or deactivated it
      if (!r || !r->activeInHierarchy) return;
    }
  }
  static bool isLive(const SceneScript& s);
  static bool hasBegun(const SceneScript& s);

  Scheduler& scheduler() { return scheduler_; }

 private:
  void activateTree(std::uint32_t index);
  void startParts(std::uint32_t index);
  std::vector<std::uint32_t> childrenOf(std::uint32_t index) const;
  void deactivateTree(std::uint32_t index);
  void enableScript(SceneScript& s);
  void queueBegin(SceneScript& s);
  void disableScript(SceneScript& s);
  void forget(SceneScript& s);  // leaves the live lists
  void closeGaps();
  // q.normalized(), sparing the division when q is of unit length already, as movers' are.
  static Quat unit(Quat q) { return dot(q, q) == 1.0f ? q : q.normalized(); }
  // The world pose of the slot may have changed: a new version, listed as moved once.
  void touch(std::uint32_t index, Transform& t) {
    ++t.poseVersion;
    t.worldDirty = true;
    if (!t.moved) listMoved(index);
  }
  void listMoved(std::uint32_t index);  // out of line: once a step per object at most
  void markDirty(std::uint32_t index);
  const Pose& refreshWorld(Transform& t);
  void placeInTree(std::uint32_t index, Vec3 p, Quat q);
  void adopt(std::uint32_t parent, std::uint32_t child);
  void notifyReparented(std::uint32_t index);
  void freeTree(std::uint32_t index);
  void detach(std::uint32_t index);
  bool parentActive(std::uint32_t index) const;

  static inline const Pose kNoPose{};
  std::vector<Transform> transforms_;  // by slot, beside objects_
  RecordBlocks objects_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::uint32_t> roots_;
  template <class Call>
  void pass(ScriptPass which, Call call);

  // Per pass, the live scripts that take part in it; nulls are gaps, compacted at the end of the
  // frame.
  std::vector<SceneScript*> passes_[kScriptPasses];
  bool gaps_ = false;  // some list holds a null
  std::vector<SceneScript*> pendingBegin_;
  std::vector<std::uint32_t> moved_;
  std::vector<SceneObject> destroyRequests_;
  std::vector<std::pair<SceneObject, SceneScript*>> removeRequests_;
  std::map<std::string, int, std::less<>> executionOrder_;
  std::uint64_t nextSequence_ = 0;
  std::uint32_t nextGeneration_ = 1;
  bool sceneStarted_ = false;
  Scheduler scheduler_;
};

}  // namespace dv::engine
