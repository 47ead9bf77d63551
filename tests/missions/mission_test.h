// A headless engine on one of the missions' fixture folders, started afresh for each case.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/runtime/engine.h"
#include "platform/runtime.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"
#include "probes.h"

namespace dv::missions::testing {

class MissionTest : public ::testing::Test {
 protected:
  // A fresh engine on tests/missions/fixtures/FOLDER with an empty store; `keys` are stored
  // before `scene` loads.
  void boot(const char* folder, std::uint64_t seed = 1) {
    engine.reset();  // one engine runs at a time
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{
        .contentDir = std::string(DV_SOURCE_DIR "/tests/missions/fixtures/") + folder,
        .memoryStore = true,
        .seed = seed});
    Time::setScale(1);
    provideControlSwitch();
    ASSERT_TRUE(engine->loadBuildList());
  }
  void load(const char* scene) {
    ASSERT_TRUE(engine->loadScene(scene));
    engine->frame();
  }
  template <class Script>
  Script& script(const std::string& path) {
    return *findObject(path).script<Script>();
  }
  // Calls an action as a button would, then runs the frame.
  template <class Script>
  void act(const std::string& path, void (Script::*action)()) {
    engine->dispatch([&] { (script<Script>(path).*action)(); });
    engine->frame();
  }
  bool shown(const std::string& path) { return static_cast<bool>(findObject(path)); }
  std::string scene() { return Scenes::activeName(); }
  int key(const char* name) { return settings().getInt(name); }

  std::unique_ptr<engine::Engine> engine;
};

}  // namespace dv::missions::testing
