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
  for (float z = -3; z < 1; z += 0.2f) {  // driven through it at 12 m/s; it hits at about 0.7 s
    bumper.setPosition({0, 2, z});
    engine->frame();
  }
  bumper.setPosition({0, 2, -10});
  engine->runSeconds(2);
  EXPECT_LT(lamp.up().y, 0.5f);  // knocked over by its own physics
  engine->runSeconds(2.2f);
  bumper.setPosition(lamp.position());  // a second hit, 5 s later, restarts nothing
  engine->runSeconds(0.1f);
  bumper.setPosition({0, 2, -10});
  engine->runSeconds(5.27f);  // 9.7 s after the first hit
  EXPECT_TRUE(lamp.valid());
  engine->runSeconds(0.6f);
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
