// Street lamps knocked over by the police car, the barrier at the gate, and the crash into a
// building.
#include <gtest/gtest.h>

#include "platform/components.h"
#include "world_fixture.h"

namespace dv::world {
namespace {

TEST(StreetLampTest, GoesTenSecondsAfterTheFirstHitByThePoliceCar) {
  auto engine = openFixture("Props");
  SceneObject lamp = findObject("Lamp");
  SceneObject bumper = findObject("Bumper");
  engine->runSeconds(0.5f);
  bumper.setPosition({0, 2, -0.5f});  // into the lamp
  engine->runSeconds(0.1f);
  bumper.setPosition({0, 2, -10});
  engine->runSeconds(5);
  bumper.setPosition({0, 2, -0.5f});  // a second hit restarts nothing
  engine->runSeconds(0.1f);
  bumper.setPosition({0, 2, -10});
  engine->runSeconds(4.6f);
  EXPECT_TRUE(lamp.valid());
  engine->runSeconds(0.4f);
  EXPECT_FALSE(lamp.valid());
}

TEST(StreetLampTest, TrafficDoesNotKnockItOut) {
  auto engine = openFixture("Props");
  SceneObject lamp = findObject("Lamp");
  engine->runSeconds(0.5f);
  findObject("Traffic").setPosition({0, 2, -0.5f});
  engine->runSeconds(12);
  EXPECT_TRUE(lamp.valid());
}

TEST(BariyerTest, OpensForThePlayerOnlyAndClosesOnItsExit) {
  struct Case {
    const char* mover;
    const char* opened;  // the clip after entering
    const char* closed;  // and after leaving
  };
  const Case cases[] = {{"Bumper", "Bariyer", "BariyerTers"}, {"Traffic", "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mover);
    auto engine = openFixture("Props");
    SceneObject mover = findObject(c.mover);
    AnimationPlayer arm = findObject("Gate").animation();
    Vec3 away = mover.position();
    mover.setPosition({50, 1, 0});
    engine->runFrames(2);
    EXPECT_EQ(arm.currentClip(), c.opened);
    mover.setPosition(away);
    engine->runFrames(2);
    EXPECT_EQ(arm.currentClip(), c.closed);
  }
}

TEST(ArabaCrashTest, EveryHitOnABuildingShowsTheFailMenuAndSounds) {
  auto engine = openFixture("Props");
  SceneObject car = findObject("PoliceCar");
  engine->runSeconds(0.8f);  // falls onto the building (the sound lasts 0.6 s)
  EXPECT_TRUE(findObject("FailMenu").valid());
  EXPECT_TRUE(findObject("PoliceCar/Crash").sound().isPlaying());
  findObject("FailMenu").setActive(false);
  car.setPosition({-50, 14, 0});
  car.body().setVelocity({});
  engine->runSeconds(1.5f);
  EXPECT_TRUE(findObject("FailMenu").valid());  // no memory of the first crash
}

}  // namespace
}  // namespace dv::world
