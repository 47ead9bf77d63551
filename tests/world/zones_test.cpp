// The activation zones: the volume jumping to its marker every 3 s, groups switched with it,
// and the taxi's own zone.
#include <gtest/gtest.h>

#include "world/bot_araba_enable.h"
#include "world/waypoints.h"
#include "world_fixture.h"

namespace dv::world {
namespace {

TEST(ActivationZonesTest, AGroupRunsExactlyWhileTheVolumeIsInItsZone) {
  auto engine = openFixture("Zones");
  SceneObject near = findObject("Groups/Near");
  SceneObject car = findObject("Groups/Near/Car");
  SceneObject rig = findObject("Rig");
  engine->frame();
  EXPECT_FALSE(findObject("Rig/Marker").valid());  // the marker is inactive from begin
  EXPECT_TRUE(near.activeSelf());
  EXPECT_FALSE(findObject("Groups/Away").valid());  // no volume yet: as the scene left it

  engine->runSeconds(2);
  float driven = car.position().z;
  rig.setPosition({200, 0, 0});  // the marker moves on; the volume waits for its next jump
  engine->runSeconds(0.5f);
  EXPECT_TRUE(near.activeSelf());
  engine->runSeconds(0.6f);  // past the jump at 3 s
  EXPECT_FALSE(near.activeSelf());
  EXPECT_TRUE(findObject("Groups/Away").valid());
  float parked = car.position().z;
  EXPECT_GT(parked, driven);

  rig.setPosition({0, 0, 0});
  engine->runSeconds(3);
  ASSERT_TRUE(near.activeSelf());  // back on, going on from where it stood
  EXPECT_FALSE(findObject("Groups/Away").valid());
  EXPECT_GE(car.position().z, parked);
  EXPECT_GT(car.script<Waypoints>()->speed, 5 - 0.1f);
}

TEST(ActivationZonesTest, TheTaxiWakesForAnyoneAndSleepsOnlyWhenItLeaves) {
  auto engine = openFixture("Zones");
  SceneObject taxi = findObject("Taxis").findChild("BotCarTaxi");
  SceneObject walker = findObject("Walker");
  engine->frame();
  ASSERT_FALSE(taxi.activeSelf());
  walker.setPosition({0, 0, -300});  // a pedestrian comes in
  engine->runFrames(2);
  EXPECT_TRUE(taxi.activeSelf());
  walker.setPosition({0, 0, -400});  // only the taxi's own exit puts it to sleep
  engine->runFrames(2);
  EXPECT_TRUE(taxi.activeSelf());
  taxi.setPosition({0, 0, -500});
  engine->runFrames(2);
  EXPECT_FALSE(taxi.activeSelf());
}

TEST(ActivationZonesTest, TheMarkerRidesOnThePoliceCar) {
  auto engine = openFixture("Zones");
  SceneObject follower = findObject("Follower");
  engine->frame();
  SceneObject police = findObject("Police");
  EXPECT_EQ(follower.parent(), police);
  EXPECT_TRUE(approxEqual(findObject("Police/Follower/Mark").position(), {500, 3, 0}));
  police.setPosition({520, 0, 10});
  EXPECT_TRUE(approxEqual(findObject("Police/Follower/Mark").position(), {520, 3, 10}));
}

}  // namespace
}  // namespace dv::world
