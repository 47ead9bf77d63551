#include "engine/core/world.h"

#include <algorithm>
#include <cassert>

#include "engine/core/script_access.h"

namespace dv::engine {

namespace {
using SA = ScriptAccess;

// Splits "a/b/c" into its first name and the rest.
std::pair<std::string_view, std::string_view> splitFirst(std::string_view path) {
  auto slash = path.find('/');
  if (slash == std::string_view::npos) return {path, {}};
  return {path.substr(0, slash), path.substr(slash + 1)};
}
}  // namespace

World::World() = default;

World::~World() { clear(); }

World& World::current() {
  assert(running() && "no engine is running");
  return *running();
}

bool World::isLive(const SceneScript& s) { return SA::live(s); }

// --- building --------------------------------------------------------------------------------

SceneObject World::create(std::string_view name, SceneObject parent) {
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(objects_.size());
    objects_.emplace_back();
  }
  ObjectRecord& r = objects_[index];
  r = ObjectRecord{};
  r.generation = nextGeneration_++;
  r.name = name;
  ++liveObjects_;
  SceneObject handle(index, r.generation);
  if (ObjectRecord* p = record(parent)) {
    r.parent = parent.index();
    p->children.push_back(index);
  } else {
    roots_.push_back(index);
  }
  return handle;
}

ObjectRecord* World::record(SceneObject o) {
  if (o.index() >= objects_.size()) return nullptr;
  ObjectRecord& r = objects_[o.index()];
  return r.generation != 0 && r.generation == o.generation() ? &r : nullptr;
}

const ObjectRecord* World::record(SceneObject o) const {
  return const_cast<World*>(this)->record(o);
}

ObjectRecord* World::recordAt(std::uint32_t index) {
  return index < objects_.size() && objects_[index].generation ? &objects_[index] : nullptr;
}

SceneObject World::handleOf(std::uint32_t index) const {
  if (index >= objects_.size() || !objects_[index].generation) return {};
  return {index, objects_[index].generation};
}

SceneScript& World::addScript(SceneObject o, std::unique_ptr<SceneScript> script,
                              std::string_view typeName) {
  ObjectRecord* r = record(o);
  assert(r);
  SceneScript& s = *script;
  SA::object(s) = o;
  auto order = executionOrder_.find(typeName);
  SA::order(s) = order == executionOrder_.end() ? 0 : order->second;
  SA::sequence(s) = nextSequence_++;
  r->scripts.push_back(std::move(script));
  return s;
}

Component& World::addComponent(SceneObject o, std::unique_ptr<Component> component) {
  ObjectRecord* r = record(o);
  assert(r);
  component->owner_ = o;
  r->components.push_back(std::move(component));
  return *r->components.back();
}

void World::setExecutionOrder(std::map<std::string, int, std::less<>> order) {
  executionOrder_ = std::move(order);
}

void World::startScene() {
  for (auto& r : objects_)
    if (r.generation)
      for (auto& c : r.components) c->onSceneReady();
  sceneStarted_ = true;
  // Roots may grow while hooks run; index by position.
  for (std::size_t i = 0; i < roots_.size(); ++i) {
    ObjectRecord* r = recordAt(roots_[i]);
    if (r && r->activeSelf && !r->activeInHierarchy) activateTree(roots_[i]);
  }
}

void World::join(SceneObject o) {
  ObjectRecord* r = record(o);
  if (sceneStarted_ && r && parentActive(*r)) activateTree(o.index());
}

void World::clear() {
  for (std::size_t i = 0; i < roots_.size(); ++i) deactivateTree(roots_[i]);
  scheduler_.clear();
  while (!roots_.empty()) freeTree(roots_.back());
  live_.clear();
  pendingBegin_.clear();
  destroyRequests_.clear();
  removeRequests_.clear();
  sceneStarted_ = false;
}

// --- activation ------------------------------------------------------------------------------

bool World::parentActive(const ObjectRecord& r) const {
  return r.parent == kNoObject || objects_[r.parent].activeInHierarchy;
}

void World::activateTree(std::uint32_t index) {
  ObjectRecord* r = recordAt(index);
  if (!r || !r->activeSelf || r->activeInHierarchy || r->destroyRequested) return;
  SceneObject self = handleOf(index);
  r->activeInHierarchy = true;
  for (std::size_t i = 0; i < r->components.size(); ++i) {
    r->components[i]->onActivated();
    if (!(r = record(self)) || !r->activeInHierarchy) return;
  }
  for (std::size_t i = 0; i < r->scripts.size(); ++i) {
    SceneScript& s = *r->scripts[i];
    if (!SA::created(s)) {
      SA::created(s) = true;
      s.onCreate();
    }
    if (!(r = record(self)) || !r->activeInHierarchy) return;
    if (SA::enabled(s)) enableScript(s);
    if (!(r = record(self)) || !r->activeInHierarchy) return;
  }
  for (std::size_t i = 0; i < r->children.size(); ++i) {
    activateTree(r->children[i]);
    if (!(r = record(self)) || !r->activeInHierarchy) return;
  }
}

void World::deactivateTree(std::uint32_t index) {
  ObjectRecord* r = recordAt(index);
  if (!r || !r->activeInHierarchy) return;
  SceneObject self = handleOf(index);
  r->activeInHierarchy = false;
  for (std::size_t i = 0; i < r->children.size(); ++i) {
    deactivateTree(r->children[i]);
    if (!(r = record(self))) return;
  }
  for (std::size_t i = 0; i < r->scripts.size(); ++i) {
    disableScript(*r->scripts[i]);
    scheduler_.stopOwnedBy(*r->scripts[i]);
    if (!(r = record(self))) return;
  }
  for (std::size_t i = 0; i < r->components.size(); ++i) {
    r->components[i]->onDeactivated();
    if (!(r = record(self))) return;
  }
}

void World::enableScript(SceneScript& s) {
  if (SA::live(s)) return;
  SA::live(s) = true;
  SA::liveIndex(s) = live_.size();
  live_.push_back(&s);
  if (!SA::begun(s)) queueBegin(s);
  s.onEnabled();
}

void World::queueBegin(SceneScript& s) {
  if (SA::queued(s)) return;
  SA::queued(s) = true;
  pendingBegin_.push_back(&s);
}

void World::disableScript(SceneScript& s) {
  if (!SA::live(s)) return;
  SA::live(s) = false;
  live_[SA::liveIndex(s)] = nullptr;
  s.onDisabled();
}

void World::setActive(SceneObject o, bool active) {
  ObjectRecord* r = record(o);
  if (!r || r->activeSelf == active) return;
  r->activeSelf = active;
  if (!sceneStarted_) return;
  if (active) {
    if (parentActive(*r)) activateTree(o.index());
  } else {
    deactivateTree(o.index());
  }
}

void World::setScriptEnabled(SceneScript& s, bool enabled) {
  if (SA::enabled(s) == enabled) return;
  SA::enabled(s) = enabled;
  const ObjectRecord* r = record(SA::object(s));
  if (!r || !r->activeInHierarchy) return;
  if (enabled)
    enableScript(s);
  else
    disableScript(s);
}

// --- the frame -------------------------------------------------------------------------------

void World::beginPending() {
  if (pendingBegin_.empty()) return;
  std::vector<SceneScript*> due;
  std::erase_if(pendingBegin_, [&](SceneScript* s) {
    if (!SA::live(*s)) return false;  // waits until it is enabled again
    SA::queued(*s) = false;
    due.push_back(s);
    return true;
  });
  std::stable_sort(due.begin(), due.end(), [](SceneScript* a, SceneScript* b) {
    if (SA::order(*a) != SA::order(*b)) return SA::order(*a) < SA::order(*b);
    return SA::sequence(*a) < SA::sequence(*b);
  });
  for (SceneScript* s : due) {
    // An earlier onBegin may have disabled this one (destroying waits for the frame's end).
    if (!SA::live(*s)) {
      queueBegin(*s);
      continue;
    }
    SA::begun(*s) = true;
    s->onBegin();
  }
}

void World::forEachLive(void (SceneScript::*hook)()) {
  // Scripts that go live during the pass wait for the next one.
  for (std::size_t i = 0, n = live_.size(); i < n; ++i) {
    SceneScript* s = live_[i];
    if (s && SA::begun(*s)) (s->*hook)();
  }
}

void World::requestDestroy(SceneObject o) {
  ObjectRecord* r = record(o);
  if (!r || r->destroyRequested) return;
  r->destroyRequested = true;
  destroyRequests_.push_back(o);
}

void World::requestRemoveScript(SceneObject o, SceneScript* script) {
  if (record(o)) removeRequests_.emplace_back(o, script);
}

void World::flushDestroys() {
  // Hooks run during teardown may ask for more; keep going until none are left.
  while (!destroyRequests_.empty() || !removeRequests_.empty()) {
    auto removals = std::move(removeRequests_);
    removeRequests_.clear();
    for (auto [o, script] : removals) {
      ObjectRecord* r = record(o);
      if (!r) continue;
      auto it = std::find_if(r->scripts.begin(), r->scripts.end(),
                             [&](auto& p) { return p.get() == script; });
      if (it == r->scripts.end()) continue;
      disableScript(*script);
      scheduler_.stopOwnedBy(*script);
      if (SA::queued(*script)) std::erase(pendingBegin_, script);
      if ((r = record(o))) {
        it = std::find_if(r->scripts.begin(), r->scripts.end(),
                          [&](auto& p) { return p.get() == script; });
        if (it != r->scripts.end()) r->scripts.erase(it);
      }
    }
    auto requests = std::move(destroyRequests_);
    destroyRequests_.clear();
    for (SceneObject o : requests) {
      if (!record(o)) continue;
      deactivateTree(o.index());
      if (record(o)) freeTree(o.index());
    }
  }
  std::erase(live_, nullptr);
  for (std::size_t i = 0; i < live_.size(); ++i) SA::liveIndex(*live_[i]) = i;
}

void World::detach(std::uint32_t index) {
  ObjectRecord& r = objects_[index];
  auto& siblings = r.parent == kNoObject ? roots_ : objects_[r.parent].children;
  // Trees are freed last child first: searching from the back keeps a teardown linear.
  auto it = std::find(siblings.rbegin(), siblings.rend(), index);
  if (it != siblings.rend()) siblings.erase(std::next(it).base());
  r.parent = kNoObject;
}

void World::freeTree(std::uint32_t index) {
  ObjectRecord* r = recordAt(index);
  if (!r) return;
  while (!r->children.empty()) {
    freeTree(r->children.back());
    r = recordAt(index);
  }
  detach(index);
  for (auto& s : r->scripts) {
    if (SA::live(*s)) live_[SA::liveIndex(*s)] = nullptr;
    scheduler_.stopOwnedBy(*s);
    if (SA::queued(*s)) std::erase(pendingBegin_, s.get());
  }
  // Move the parts out first: their destructors may look the object up and must find it gone.
  auto scripts = std::move(r->scripts);
  auto components = std::move(r->components);
  *r = ObjectRecord{};
  --liveObjects_;
  freeSlots_.push_back(index);
  components.clear();
  scripts.clear();
}

// --- transforms ------------------------------------------------------------------------------

void World::markDirty(std::uint32_t index) {
  ObjectRecord& r = objects_[index];
  ++r.poseVersion;
  r.worldDirty = true;
  for (auto c : r.children) markDirty(c);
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
  Pose local = r->local;
  if (r->parent == kNoObject) {
    local.position = p;
  } else {
    const Pose& parent = worldPose(handleOf(r->parent));
    local.position = divide(parent.rotation.conjugate() * (p - parent.position), parent.scale);
  }
  setLocalPose(o, local);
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

// --- look-ups --------------------------------------------------------------------------------

SceneObject World::findChild(SceneObject from, std::string_view path) const {
  SceneObject at = from;
  while (!path.empty()) {
    auto [name, rest] = splitFirst(path);
    const ObjectRecord* r = record(at);
    if (!r) return {};
    SceneObject next;
    for (auto c : r->children)
      if (objects_[c].name == name) {
        next = handleOf(c);
        break;
      }
    if (!next) return {};
    at = next;
    path = rest;
  }
  return at;
}

SceneObject World::find(std::string_view path) const {
  auto [first, rest] = splitFirst(path);
  // Among same-named objects, the first active one whose path leads on wins.
  for (auto root : roots_) {
    const ObjectRecord& r = objects_[root];
    if (r.name != first || !r.activeInHierarchy) continue;
    SceneObject at = handleOf(root);
    bool ok = true;
    std::string_view p = rest;
    while (ok && !p.empty()) {
      auto [name, more] = splitFirst(p);
      SceneObject next;
      for (auto c : record(at)->children)
        if (objects_[c].name == name && objects_[c].activeInHierarchy) {
          next = handleOf(c);
          break;
        }
      ok = static_cast<bool>(next);
      at = next;
      p = more;
    }
    if (ok) return at;
  }
  return {};
}

SceneObject World::findAny(std::string_view path) const {
  auto [first, rest] = splitFirst(path);
  for (auto root : roots_)
    if (objects_[root].name == first)
      if (SceneObject found = rest.empty() ? handleOf(root) : findChild(handleOf(root), rest))
        return found;
  return {};
}

SceneObject World::findWithTag(std::string_view tag) const {
  SceneObject found;
  std::vector<std::uint32_t> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    std::uint32_t i = stack.back();
    stack.pop_back();
    const ObjectRecord& r = objects_[i];
    if (!r.activeInHierarchy) continue;
    if (r.tag == tag) return handleOf(i);
    stack.insert(stack.end(), r.children.rbegin(), r.children.rend());
  }
  return found;
}

std::string World::pathOf(SceneObject o) const {
  const ObjectRecord* r = record(o);
  if (!r) return {};
  std::string path = r->name;
  for (auto p = r->parent; p != kNoObject; p = objects_[p].parent)
    path = objects_[p].name + "/" + path;
  return path;
}

Component* World::component(SceneObject o, ComponentKind kind, int slot) const {
  const ObjectRecord* r = record(o);
  if (!r || slot < 0) return nullptr;
  for (auto& c : r->components)
    if (c->kind() == kind && slot-- == 0) return c.get();
  return nullptr;
}

void World::forEachObject(const std::function<void(SceneObject)>& visit) const {
  std::vector<std::uint32_t> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    std::uint32_t i = stack.back();
    stack.pop_back();
    visit(handleOf(i));
    const auto& children = objects_[i].children;
    stack.insert(stack.end(), children.rbegin(), children.rend());
  }
}

}  // namespace dv::engine
