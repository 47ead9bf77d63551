#include "engine/runtime/scene_manager.h"

#include <algorithm>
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

bool SceneManager::loadNow(std::string_view name) {
  if (!known(name)) return false;
  ContentError error;
  auto doc = engine_.content().prepare(name, error);
  if (!doc) {
    report(error);
    return false;
  }
  // Teardown and start hooks are script code: a load they ask for waits for this one to finish.
  bool outermost = !inFrame_;
  inFrame_ = true;
  World& world = engine_.world();
  world.clear();
  engine_.ads().clear();
  engine_.log().clear();
  activeName_ = name;
  activeIndex_ = engine_.content().buildList().indexOf(name);
  engine_.quietMoment();
  engine_.content().instantiate(*doc, world);
  engine_.meetKeyedButtons();
  world.startScene();
  engine_.physics().settle();
  inFrame_ = !outermost;
  if (outermost) endOfFrame();
  return true;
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
  asyncAskedFrame_ = engine_.clock().frame;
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

void SceneManager::startOfFrame() {
  if (!pendingAsync_ || engine_.clock().frame < asyncDueFrame_) return;
  std::string name = std::move(*pendingAsync_);
  pendingAsync_.reset();
  loadNow(name);
}

void SceneManager::endOfFrame() {
  if (!deferred_) return;
  std::string name = std::move(*deferred_);
  deferred_.reset();
  loadNow(name);
}

}  // namespace dv::engine

namespace dv::engine {

std::optional<float> SceneManager::asyncProgress(long frame) const {
  if (!pendingAsync_) return std::nullopt;
  auto span = static_cast<float>(asyncDueFrame_ - asyncAskedFrame_);
  return clamp01(static_cast<float>(frame - asyncAskedFrame_ + 1) / span);
}

}  // namespace dv::engine
