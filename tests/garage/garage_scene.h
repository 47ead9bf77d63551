// A headless engine on the garage fixture, with the stored keys a case starts from.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "platform/fields.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"

namespace dv::testing_garage {

using Stored = std::initializer_list<std::pair<const char*, int>>;

class FixtureScene {
 public:
  explicit FixtureScene(Stored stored = {}, const char* scene = "Garage",
                        const char* dir = DV_SOURCE_DIR "/tests/garage/fixtures")
      : engine_({.contentDir = dir, .memoryStore = true}) {
    for (auto [key, value] : stored) settings().setInt(key, value);
    EXPECT_TRUE(engine_.loadBuildList());
    EXPECT_TRUE(engine_.loadScene(scene));
    engine_.frame();
  }

  engine::Engine& engine() { return engine_; }
  template <class T>
  T& script(const char* path) {
    T* s = findObjectAnyState(path).script<T>();
    EXPECT_NE(s, nullptr) << path;
    return *s;
  }
  // Runs an action as a button press would, between frames.
  template <class F>
  void press(F action) {
    engine_.dispatch(action);
  }
  // Calls an action by the name content binds it with, as a button bound to it would.
  void call(const char* path, const char* type, const std::string& action) {
    const TypeInfo<SceneScript>* info = scriptTypes().find(type);
    ASSERT_NE(info, nullptr) << type;
    const ActionInfo<SceneScript>* a = info->action(action);
    ASSERT_NE(a, nullptr) << type << "." << action;
    SceneObject o = findObjectAnyState(path);
    for (std::size_t i = 0; i < o.scriptCount(); ++i)
      if (info->isInstance(*o.scriptAt(i))) return press([&] { a->call(*o.scriptAt(i)); });
    ADD_FAILURE() << "no " << type << " on " << path;
  }
  bool active(const char* path) { return findObjectAnyState(path).activeInHierarchy(); }
  std::string text(const char* path) { return findObjectAnyState(path).text().text(); }
  int key(const char* name) { return settings().getInt(name); }

 private:
  SceneObject findObjectAnyState(const char* path) { return engine_.world().findAny(path); }

  engine::Engine engine_;
};

}  // namespace dv::testing_garage
