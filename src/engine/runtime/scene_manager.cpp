#include "engine/runtime/scene_manager.h"

#include <algorithm>
#include <chrono>
#include <iostream>

#include "engine/content/content.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine.h"
#include "engine/services/ad_service.h"

namespace dv::engine {

void SceneManager::report(const std::string& error) {
  if (std::find(errors_.begin(), errors_.end(), error) != errors_.end()) return;
  errors_.push_back(error);
  std::cerr << "content error: " << error << '\n';
}

void SceneManager::report(const ContentError& error) { report(error.text()); }

bool SceneManager::known(std::string_view name) {
  if (engine_.content().buildList().indexOf(name) >= 0) return true;
  report("scene \"" + std::string(name) + "\" is not in the build list (content/build.json)");
  return false;
}

SceneManager::SceneManager(Engine& engine) : engine_(engine), pace_(engine.options().loadPace) {}

SceneManager::~SceneManager() = default;

std::unique_ptr<SceneLoad> SceneManager::begin(std::string name) {
  return std::make_unique<SceneLoad>(engine_, name, [this, name] {
    activeName_ = name;
    activeIndex_ = engine_.content().buildList().indexOf(name);
  });
}

std::optional<bool> SceneManager::build(LoadPace pace) {
  using Clock = std::chrono::steady_clock;
  auto start = Clock::now();
  int pieces = 0;
  auto more = [&] {
    ++pieces;
    if (pace.whole()) return true;
    if (pace.pieces > 0) return pieces < pace.pieces;
    return std::chrono::duration<double>(Clock::now() - start).count() < pace.seconds;
  };
  while (building_->step())
    if (!more()) return std::nullopt;
  bool ok = !building_->failed();
  if (!ok) report(building_->error());
  building_.reset();
  return ok;
}

bool SceneManager::loadNow(std::string_view name) {
  if (!known(name)) return false;
  // Teardown and start hooks are script code: a load they ask for waits for this one to finish.
  bool outermost = !inFrame_;
  inFrame_ = true;
  // A load asked for at once (the console's, between frames) while another is building lets that
  // one end first, so a broken file now never leaves half a scene behind.
  if (building_) build(LoadPace{});
  building_ = begin(std::string(name));
  bool ok = *build(LoadPace{});
  inFrame_ = !outermost;
  if (ok && outermost) endOfFrame();
  return ok;
}

void SceneManager::load(std::string_view name) {
  pendingAsync_.reset();  // the later request wins
  if (!inFrame_) {
    loadNow(name);
    return;
  }
  // Tearing the scene down under a running hook would free the caller; finish the frame first.
  if (known(name)) deferred_ = std::string(name);
}

void SceneManager::loadAsync(std::string_view name) {
  if (!known(name)) return;
  deferred_.reset();  // the later request wins
  pendingAsync_ = std::string(name);
  // The current scene runs the rest of this frame and the whole of the next one.
  asyncDueFrame_ = engine_.clock().frame + 2;
}

void SceneManager::reload(int buildIndex) {
  const auto& names = engine_.content().buildList().names;
  if (buildIndex < 0 || buildIndex >= static_cast<int>(names.size())) {
    report("no scene at build index " + std::to_string(buildIndex));
    return;
  }
  load(names[buildIndex]);
}

bool SceneManager::startOfFrame() {
  if (!building_) {
    if (!pendingAsync_ || engine_.clock().frame < asyncDueFrame_) return true;
    building_ = begin(std::move(*pendingAsync_));
    pendingAsync_.reset();
  }
  return build(pace_).has_value();
}

void SceneManager::endOfFrame() {
  if (!deferred_) return;
  std::string name = std::move(*deferred_);
  deferred_.reset();
  loadNow(name);
}

std::optional<float> SceneManager::asyncProgress() const {
  if (building_) return building_->progress();
  if (pendingAsync_) return 0.0f;
  return std::nullopt;
}

}  // namespace dv::engine
