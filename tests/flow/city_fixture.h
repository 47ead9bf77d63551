// The city's test scene: the shipped manager and driving-screen prefabs and configuration, with
// six plain stand-in police cars at "Cars/test/PoliceCar1" .. "PoliceCar6" (inactive, each with
// its exit point and signal lamps), an officer, a spawn point and the run objects.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/runtime/engine.h"
#include "engine/ui/ui_system.h"
#include "platform/fields.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"

namespace dv::testing_city {

namespace fs = std::filesystem;

// Made once per test run: the fixture's scenes beside copies of the shipped prefabs.
inline const fs::path& cityContent() {
  static const fs::path dir = [] {
    fs::path d = fs::path(::testing::TempDir()) / ("devriye-city-" + std::to_string(getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    fs::copy(DV_SOURCE_DIR "/content/prefabs", d / "prefabs", fs::copy_options::recursive);
    fs::copy_file(DV_SOURCE_DIR "/content/config.json", d / "config.json");
    fs::copy(DV_SOURCE_DIR "/tests/flow/fixtures/city", d,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return d;
  }();
  return dir;
}

// An engine on the city fixture with these stored keys, its scene loaded but not yet begun.
class City {
 public:
  explicit City(const std::map<std::string, int>& keys = {})
      : engine_(std::make_unique<engine::Engine>(
            engine::EngineOptions{.contentDir = cityContent(), .memoryStore = true})) {
    for (const auto& [key, value] : keys) settings().setInt(key, value);
    EXPECT_TRUE(engine_->loadBuildList());
    EXPECT_TRUE(engine_->loadScene("Oyun"));
  }
  engine::Engine& engine() { return *engine_; }
  void frames(int n) { engine_->runFrames(n); }
  // Any object, whatever its state.
  SceneObject at(const std::string& path) { return engine_->world().findAny(path); }
  // Runs a bound action as a button would, by its name in the script's table.
  void call(const std::string& path, const std::string& type, const std::string& action) {
    SceneObject o = at(path);
    const auto* info = scriptTypes().find(type);
    ASSERT_NE(info, nullptr) << type;
    const auto* a = info->action(action);
    ASSERT_NE(a, nullptr) << type << "." << action;
    for (std::size_t i = 0; i < o.scriptCount(); ++i)
      if (info->isInstance(*o.scriptAt(i)))
        return engine_->dispatch([&] { a->call(*o.scriptAt(i)); });
    ADD_FAILURE() << "no " << type << " on " << path;
  }
  // A tap at the centre of a UI element.
  void press(const std::string& path) {
    SceneObject o = at(path);
    engine_->dispatch([&] {
      Vec2 centre = o.rect().screenMin() + o.rect().screenSize() * 0.5f;
      engine_->ui().pointerDown(centre, 1);
      engine_->ui().pointerUp(centre, 1);
    });
  }
  template <class T>
  T& script(const std::string& path) {
    T* s = at(path).script<T>();
    EXPECT_NE(s, nullptr) << path;
    return *s;
  }

 private:
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace dv::testing_city
