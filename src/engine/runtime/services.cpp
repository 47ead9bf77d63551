// The platform's engine services, answered by the running engine.
#include <algorithm>
#include <vector>

#include "engine/content/content.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scene_manager.h"
#include "platform/runtime.h"
#include "platform/settings_store.h"

namespace dv {

using engine::Engine;

// During a frame the name is only stored and the load runs at the frame's end, so the calling hook
// finishes in the old scene.
void Scenes::load(std::string_view name) { Engine::current().scenes().load(name); }
// Asked for in frame 10, the load starts building in frame 12, so frame 11 still runs whole.
void Scenes::loadAsync(std::string_view name) { Engine::current().scenes().loadAsync(name); }
void Scenes::reload(int buildIndex) { Engine::current().scenes().reload(buildIndex); }
const std::string& Scenes::activeName() { return Engine::current().scenes().activeName(); }
// Stays -1 until a first load gets past its teardown; teardown hooks still see the old scene's
// index.
int Scenes::activeBuildIndex() { return Engine::current().scenes().activeIndex(); }

float Time::delta() { return Engine::current().clock().delta; }
float Time::unscaledDelta() { return Engine::current().clock().unscaledDelta; }
float Time::fixedDelta() { return engine::Clock::kFixedStep; }
double Time::now() { return Engine::current().clock().now; }
float Time::scale() { return Engine::current().clock().scale; }
// A negative scale becomes 0, so -0.5 stops scaled time instead of reversing it.
void Time::setScale(float scale) { Engine::current().clock().scale = std::max(0.0f, scale); }
long Time::frameCount() { return Engine::current().clock().frame; }

int Random::range(int minInclusive, int maxExclusive) {
  return Engine::current().random().range(minInclusive, maxExclusive);
}
float Random::range(float minInclusive, float maxInclusive) {
  return Engine::current().random().range(minInclusive, maxInclusive);
}

void Log::write(std::string_view line) { Engine::current().log().write(line); }

namespace {
// Built on first call, so steps can be added during static initialisation, whatever order the
// source files initialise in.
std::vector<Launch::Step>& launchSteps() {
  static std::vector<Launch::Step> steps;
  return steps;
}
}  // namespace

bool Launch::add(Step step) {
  launchSteps().push_back(step);
  return true;
}

// The list is kept after running, so each new engine repeats the steps in the order they were
// added.
void engine::runLaunchSteps() {
  for (Launch::Step step : launchSteps()) step();
}

const std::string& Config::text(std::string_view name) {
  return Engine::current().content().config(name);
}

SettingsStore& settings() { return Engine::current().store(); }
// Always false with a memory store.
bool settingsUnread() { return Engine::current().savesUnread(); }

}  // namespace dv
