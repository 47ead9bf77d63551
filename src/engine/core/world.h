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

#include <cstdint>
#include <deque>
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

struct ObjectRecord {
  std::uint32_t generation = 0;  // 0 while the slot is free
  std::string name;
  std::string tag;
  bool activeSelf = true;
  bool activeInHierarchy = false;
  bool destroyRequested = false;
  std::uint32_t parent = kNoObject;
  std::vector<std::uint32_t> children;
  Pose local;
  Pose world;  // cached; valid unless worldDirty
  bool worldDirty = true;
  std::uint32_t poseVersion = 0;  // changes whenever the world pose may have changed
  bool moved = false;             // the slot is listed for the next takeMoved
  std::vector<std::unique_ptr<SceneScript>> scripts;
  std::vector<std::unique_ptr<Component>> components;
};

class World : public Running<World> {
 public:
  World();
  ~World();

  // The world that SceneObject handles resolve against.
  static World& current();

  // --- building a scene (content loader) ---
  SceneObject create(std::string_view name, SceneObject parent = {});
  ObjectRecord* record(SceneObject o);
  const ObjectRecord* record(SceneObject o) const;
  ObjectRecord* recordAt(std::uint32_t index);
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
  const Pose& worldPose(SceneObject o);
  void setLocalPose(SceneObject o, const Pose& local);
  void setWorldPosition(SceneObject o, Vec3 p);
  void setWorldRotation(SceneObject o, Quat q);
  // Swaps in the indices of the objects whose world pose may have changed since the last call,
  // each once (physics pushes only those). An index may since name a freed or new object.
  void takeMoved(std::vector<std::uint32_t>& out);
  // Both at once: one change of the pose, one notice to the children.
  void setWorldPositionAndRotation(SceneObject o, Vec3 p, Quat q);
  SceneObject handleOf(std::uint32_t index) const;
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
  void markDirty(std::uint32_t index);
  void notifyReparented(std::uint32_t index);
  void freeTree(std::uint32_t index);
  void detach(std::uint32_t index);
  bool parentActive(const ObjectRecord& r) const;

  std::deque<ObjectRecord> objects_;  // a deque keeps records in place as the scene grows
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
