// The world's objects and the lifecycle of their scripts; poses are in world_pose.cpp and
// look-ups in world_find.cpp.
#include "engine/core/world.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/core/script_access.h"

namespace dv::engine {

namespace {
using SA = ScriptAccess;
}  // namespace

World::World() = default;

World::~World() { clear(); }

bool World::isLive(const SceneScript& s) { return SA::live(s); }
bool World::hasBegun(const SceneScript& s) { return SA::begun(s); }

// --- building --------------------------------------------------------------------------------

SceneObject World::create(std::string_view name, SceneObject parent) {
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = objects_.size();
    objects_.grow();
    transforms_.emplace_back();
  }
  Transform& t = transforms_[index];
  t = Transform{.moved = t.moved};  // the slot may still be listed as moved
  t.generation = nextGeneration_++;
  objects_[index] = ObjectRecord{.name = std::string(name)};
  SceneObject handle(index, t.generation);
  if (alive(parent))
    adopt(parent.index(), index);
  else
    roots_.push_back(index);
  return handle;
}

void World::adopt(std::uint32_t parent, std::uint32_t child) {
  transforms_[child].parent = parent;
  objects_[parent].children.push_back(child);
  transforms_[parent].hasChildren = true;
}

SceneScript& World::addScript(SceneObject o, std::unique_ptr<SceneScript> script,
                              std::string_view typeName, ScriptPasses passes) {
  ObjectRecord* r = record(o);
  assert(r);
  SceneScript& s = *script;
  SA::object(s) = o;
  auto order = executionOrder_.find(typeName);
  SA::order(s) = order == executionOrder_.end() ? 0 : order->second;
  SA::sequence(s) = nextSequence_++;
  SA::passes(s) = passes;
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
  readyScene();
  for (std::size_t i = 0; startRoot(i); ++i) {
  }
}

void World::readyScene() {
  for (std::uint32_t i = 0; i < objects_.size(); ++i)
    if (transforms_[i].generation)
      for (auto& c : objects_[i].components) c->onSceneReady();
  sceneStarted_ = true;
}

// Roots may grow while hooks run; so they are walked by position.
bool World::startRoot(std::size_t position) {
  if (position >= roots_.size()) return false;
  ObjectRecord* r = recordAt(roots_[position]);
  if (r && r->activeSelf && !r->activeInHierarchy) activateTree(roots_[position]);
  return true;
}

void World::join(SceneObject o) {
  ObjectRecord* r = record(o);
  if (!sceneStarted_ || !r || !parentActive(o.index())) return;
  if (r->activeInHierarchy)
    startParts(o.index());
  else
    activateTree(o.index());
}

void World::clear() {
  for (std::size_t i = 0; i < roots_.size(); ++i) deactivateTree(roots_[i]);
  scheduler_.clear();
  while (!roots_.empty()) freeTree(roots_.back());
  for (auto& list : passes_) list.clear();
  gaps_ = false;
  pendingBegin_.clear();
  // The freed slots keep their moved marks for the list; with the list gone, so must they, or
  // the next scene's objects in those slots would never be listed again.
  for (std::uint32_t index : moved_) transforms_[index].moved = false;
  moved_.clear();
  destroyRequests_.clear();
  removeRequests_.clear();
  sceneStarted_ = false;
}

// --- activation ------------------------------------------------------------------------------

bool World::parentActive(std::uint32_t index) const {
  std::uint32_t parent = transforms_[index].parent;
  return parent == kNoObject || objects_[parent].activeInHierarchy;
}

void World::activateTree(std::uint32_t index) {
  ObjectRecord* r = recordAt(index);
  if (!r || !r->activeSelf || r->activeInHierarchy || r->destroyRequested) return;
  r->activeInHierarchy = true;
  startParts(index);
}

// Starts what of an active object is not running yet: its components, its scripts (onCreate the
// first time, onEnabled when enabled), and its children. Each part starts once, so this also
// brings in parts added to an object that was already active.
void World::startParts(std::uint32_t index) {
  SceneObject self = handleOf(index);
  ObjectRecord* r = recordAt(index);
  auto stillGoing = [&] { return (r = record(self)) && r->activeInHierarchy; };
  for (std::size_t i = 0; i < r->components.size(); ++i) {
    Component& c = *r->components[i];
    if (!std::exchange(c.active_, true)) c.onActivated();
    if (!stillGoing()) return;
  }
  for (std::size_t i = 0; i < r->scripts.size(); ++i) {
    SceneScript& s = *r->scripts[i];
    if (!SA::created(s)) {
      SA::created(s) = true;
      s.onCreate();
    }
    if (!stillGoing()) return;
    if (SA::enabled(s)) enableScript(s);
    if (!stillGoing()) return;
  }
  for (std::uint32_t child : childrenOf(index)) {
    ObjectRecord* c = recordAt(child);
    if (!c || transforms_[child].parent != index) continue;  // moved away by a hook meanwhile
    if (c->activeInHierarchy)
      startParts(child);
    else
      activateTree(child);
    if (!stillGoing()) return;
  }
}

void World::deactivateTree(std::uint32_t index) {
  ObjectRecord* r = recordAt(index);
  if (!r || !r->activeInHierarchy) return;
  SceneObject self = handleOf(index);
  r->activeInHierarchy = false;
  // A hook may activate the object again; that activation restores every part, so stop here.
  auto stillGoing = [&] { return (r = record(self)) && !r->activeInHierarchy; };
  for (std::uint32_t child : childrenOf(index)) {
    if (recordAt(child) && transforms_[child].parent == index) deactivateTree(child);
    if (!stillGoing()) return;
  }
  for (std::size_t i = 0; i < r->scripts.size(); ++i) {
    disableScript(*r->scripts[i]);
    scheduler_.stopOwnedBy(*r->scripts[i]);
    if (!stillGoing()) return;
  }
  for (std::size_t i = 0; i < r->components.size(); ++i) {
    Component& c = *r->components[i];
    if (std::exchange(c.active_, false)) c.onDeactivated();
    if (!stillGoing()) return;
  }
}

// A copy: hooks run during a walk may re-parent children.
std::vector<std::uint32_t> World::childrenOf(std::uint32_t index) const {
  return objects_[index].children;
}

void World::enableScript(SceneScript& s) {
  if (SA::live(s)) return;
  SA::live(s) = true;
  for (std::size_t p = 0; p < kScriptPasses; ++p) {
    if (!(SA::passes(s) & (1u << p))) continue;
    SA::passIndex(s, p) = passes_[p].size();
    passes_[p].push_back(&s);
  }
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
  forget(s);
  s.onDisabled();
}

void World::setActive(SceneObject o, bool active) {
  ObjectRecord* r = record(o);
  if (!r || r->activeSelf == active) return;
  r->activeSelf = active;
  if (!sceneStarted_) return;
  if (active) {
    if (parentActive(o.index())) activateTree(o.index());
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
  // Scripts stay queued until their onBegin runs, so one re-enabled meanwhile is not queued twice.
  std::erase_if(pendingBegin_, [&](SceneScript* s) {
    if (!SA::live(*s)) return false;  // waits until it is enabled again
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
      pendingBegin_.push_back(s);
      continue;
    }
    SA::queued(*s) = false;
    SA::begun(*s) = true;
    s->onBegin();
  }
}

template <class Call>
void World::pass(ScriptPass which, Call call) {
  const auto& list = passes_[static_cast<std::size_t>(which)];
  // Scripts that go live during the pass wait for the next one. A pass over more scripts than the
  // caches hold asks for each script a few calls before it runs, so its memory is there in time.
  constexpr std::size_t kAhead = 16;
  for (std::size_t i = 0, n = list.size(); i < n; ++i) {
    if (i + kAhead < n) __builtin_prefetch(list[i + kAhead]);
    SceneScript* s = list[i];
    if (s && SA::begun(*s)) call(*s);
  }
}

void World::frame() {
  pass(ScriptPass::Frame, [](SceneScript& s) { s.onFrame(); });
}

void World::fixedStep() {
  pass(ScriptPass::FixedStep, [](SceneScript& s) { s.onFixedStep(); });
}

void World::overlay(Overlay& out) {
  pass(ScriptPass::Overlay, [&out](SceneScript& s) { s.onOverlay(out); });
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
    for (const auto& removal : removals) {
      SceneObject o = removal.first;
      SceneScript* script = removal.second;  // a plain local: lambdas below capture it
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
  closeGaps();
}

// Only a frame that took scripts out pays for closing the lists.
void World::closeGaps() {
  if (!std::exchange(gaps_, false)) return;
  for (std::size_t p = 0; p < kScriptPasses; ++p) {
    std::erase(passes_[p], nullptr);
    for (std::size_t i = 0; i < passes_[p].size(); ++i) SA::passIndex(*passes_[p][i], p) = i;
  }
}

void World::forget(SceneScript& s) {
  gaps_ = true;
  for (std::size_t p = 0; p < kScriptPasses; ++p)
    if (SA::passes(s) & (1u << p)) passes_[p][SA::passIndex(s, p)] = nullptr;
}

void World::detach(std::uint32_t index) {
  std::uint32_t parent = transforms_[index].parent;
  auto& siblings = parent == kNoObject ? roots_ : objects_[parent].children;
  // Trees are freed last child first: searching from the back keeps a teardown linear.
  auto it = std::find(siblings.rbegin(), siblings.rend(), index);
  if (it != siblings.rend()) siblings.erase(std::next(it).base());
  if (parent != kNoObject) transforms_[parent].hasChildren = !siblings.empty();
  transforms_[index].parent = kNoObject;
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
    if (SA::live(*s)) forget(*s);
    scheduler_.stopOwnedBy(*s);
    if (SA::queued(*s)) std::erase(pendingBegin_, s.get());
  }
  // Move the parts out first: their destructors may look the object up and must find it gone.
  auto scripts = std::move(r->scripts);
  auto components = std::move(r->components);
  *r = ObjectRecord{};
  transforms_[index] = Transform{.moved = transforms_[index].moved};
  freeSlots_.push_back(index);
  components.clear();
  scripts.clear();
}

}  // namespace dv::engine
