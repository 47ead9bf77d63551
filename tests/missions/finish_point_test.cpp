// A numbered level's finish point in the shipped city, reached with each of the six police cars:
// it takes the driven car's crash reaction and crash sound away, so that running into a building
// after the finish shows no fail panel over the finish panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/runtime/engine.h"
#include "platform/components.h"
#include "platform/settings_store.h"
#include "world/araba_crash.h"

namespace dv::missions {
namespace {

TEST(FinishPointTest, EndsTheCrashReactionOfWhicheverCarIsDriven) {
  for (int whichCar = 0; whichCar < 6; ++whichCar) {
    SCOPED_TRACE(whichCar);
    auto engine = std::make_unique<engine::Engine>(
        engine::EngineOptions{.contentDir = DV_SOURCE_DIR "/content", .memoryStore = true});
    for (auto [key, value] : {std::pair{"KontrollerFirst", 1}, {"StartGO", 3}, {"LevelSelect", 4},
                              {"whichCar", whichCar}})
      settings().setInt(key, value);
    ASSERT_TRUE(engine->loadBuildList());
    ASSERT_TRUE(engine->loadScene("Oyun"));
    engine->runFrames(2);
    SceneObject car = findObject("Cars/test/PoliceCar" + std::to_string(whichCar + 1));
    SceneObject sound = car.script<world::ArabaCrash>()->Crash.object();
    car.setPosition(findObject("NumberedLevels/Levels/Level4/Finish").position() + Vec3{0, 0.3f, 0});
    engine->runFrames(5);
    ASSERT_TRUE(findObject("NumberedLevels/UI/Finish").valid());
    EXPECT_EQ(car.script<world::ArabaCrash>(), nullptr);
    EXPECT_FALSE(sound.valid());
    // Into the office block at the corner (its front at x 2003, z 1029 to 1055).
    car.setPosition({2001, 96, 1040});
    engine->runFrames(30);
    EXPECT_FALSE(findObject("DrivingUI/FailPanel").valid());
  }
}

}  // namespace
}  // namespace dv::missions
