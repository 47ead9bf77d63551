// A headless engine on the world's small fixture scenes (tests/world/fixtures).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "engine/runtime/engine.h"
#include "platform/scene_object.h"

namespace dv::world {

inline std::unique_ptr<engine::Engine> openFixture(std::string_view scene, std::uint64_t seed = 0) {
  auto engine = std::make_unique<engine::Engine>(engine::EngineOptions{
      .contentDir = DV_SOURCE_DIR "/tests/world/fixtures", .memoryStore = true, .seed = seed});
  EXPECT_TRUE(engine->loadBuildList());
  EXPECT_TRUE(engine->loadScene(scene));
  return engine;
}

// The world z of a point `ahead` metres in front of the object.
inline Vec3 ahead(SceneObject o, float metres) { return o.position() + o.forward() * metres; }

}  // namespace dv::world
