// The shipped garage: its menus slide in and come to rest where the scene puts them, and its
// level list covers every locked level's button.
#include <gtest/gtest.h>

#include <string>

#include "garage_scene.h"
#include "platform/components.h"

namespace dv {
namespace {

using testing_garage::FixtureScene;

constexpr const char* kShipped = DV_SOURCE_DIR "/content";

TEST(GarageSceneTest, EachMenuSlidesInFromTheRightAndComesToRest) {
  const std::pair<const char*, const char*> menus[] = {{"PaintMenu", "AnimColors"},
                                                       {"GlassMenu", "AnimWindow"},
                                                       {"SpoilerMenu", "AnimSpoilers"},
                                                       {"WheelMenu", "AnimWheels"}};
  for (auto [menu, anim] : menus) {
    SCOPED_TRACE(menu);
    FixtureScene s({}, "Garage", kShipped);
    UiRect rect = s.engine().world().findAny(std::string("Canvas/Menus/") + menu).rect();
    Vec2 rest = rect.anchoredPosition();
    // As the menu's button does: show it, slide it in.
    s.call((std::string("Panels/Open") + menu).c_str(), "MenuButton", "Press");
    s.call("Garage", "VelmarColor", anim);
    s.engine().frame();
    EXPECT_GT(rect.anchoredPosition().x, rest.x + 100);
    s.engine().runFrames(30);
    EXPECT_EQ(rect.anchoredPosition(), rest);
    // Opened again, it slides again and rests in the same place.
    s.call("Garage", "VelmarColor", anim);
    s.engine().runFrames(30);
    EXPECT_EQ(rect.anchoredPosition(), rest);
  }
}

TEST(GarageSceneTest, TheCameraGoalCirclesTheCarLookingAtIt) {
  FixtureScene s({}, "Garage", kShipped);
  SceneObject goal = findObject("CameraRig/Goal"), target = findObject("CameraRig/LookDefault");
  auto flat = [&](Vec3 p) { return Vec3{p.x - target.position().x, 0, p.z - target.position().z}; };
  Vec3 start = flat(goal.position());
  s.engine().runFrames(60);  // a second: 2 metres along the way round
  Vec3 now = flat(goal.position());
  EXPECT_NEAR(now.length(), start.length(), 0.05);  // round the car, not away from it
  EXPECT_NEAR(distance(now, start), 2, 0.05);
  Vec3 towards = (target.position() - goal.position()).normalized();
  EXPECT_GT(dot(goal.forward(), towards), 0.999f);
}

TEST(GarageSceneTest, EveryLockedLevelButtonIsCoveredByItsLock) {
  FixtureScene s({{"StartGO", 3}}, "Garage", kShipped);
  int locked = 0;
  for (int n = 1; n <= 40; ++n) {
    SCOPED_TRACE(n);
    std::string at = std::to_string(n);
    SceneObject lockObject = findObject("Canvas/LevelsScreen/Locks/Lock" + at);
    if (!lockObject) continue;  // an unlocked level shows its button bare
    ++locked;
    UiRect button = findObject("Canvas/LevelsScreen/Buttons/Level" + at).rect();
    UiRect lock = lockObject.rect();
    ASSERT_TRUE(button.exists() && lock.exists());
    EXPECT_EQ(lock.screenMin(), button.screenMin());
    EXPECT_EQ(lock.screenSize(), button.screenSize());
    EXPECT_TRUE(lockObject.image().exists());
  }
  EXPECT_EQ(locked, 39);  // a fresh save has only the first level open
}

}  // namespace
}  // namespace dv
