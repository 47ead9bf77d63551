// Street lamps knocked over by the police car, the barrier at the gate, and the crash into a
// building.
#include <gtest/gtest.h>

#include "engine/services/ad_service.h"
#include "flow/vocabulary.h"
#include "platform/components.h"
#include "platform/settings_store.h"
#include "vehicle/motorbike_control.h"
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
    float raised;        // how far up the arm's end points once open, as a sine
  };
  const Case cases[] = {{"Bumper", "Bariyer", "BariyerTers", 0.985f}, {"Traffic", "", "", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mover);
    auto engine = openFixture("Props");
    SceneObject mover = findObject(c.mover);
    SceneObject arm = findObject("Gate/Arm");
    Vec3 away = mover.position();
    mover.setPosition({50, 1, 0});
    engine->runFrames(2);
    EXPECT_EQ(arm.animation().currentClip(), c.opened);
    engine->runSeconds(1.1f);
    EXPECT_NEAR(arm.forward().y, c.raised, 0.01f);  // swung up with the opening clip
    mover.setPosition(away);
    engine->runFrames(2);
    EXPECT_EQ(arm.animation().currentClip(), c.closed);
    engine->runSeconds(1.1f);
    EXPECT_NEAR(arm.forward().y, 0, 1e-4f);  // and down again
  }
}

TEST(BariyerTest, ClosesWhenOneOfThePlayersTwoCollidersLeaves) {
  auto engine = openFixture("Props");
  SceneObject car = findObject("Bumper"), officer = findObject("Officer");
  AnimationPlayer arm = findObject("Gate/Arm").animation();
  car.setPosition({50, 1, 0});
  officer.setPosition({51, 1, 1});
  engine->runFrames(2);
  ASSERT_EQ(arm.currentClip(), "Bariyer");
  officer.setPosition({20, 1, -10});  // the car stays inside
  engine->runFrames(2);
  EXPECT_EQ(arm.currentClip(), "BariyerTers");
}

TEST(ArabaCrashTest, EveryHitOnABuildingEndsTheRunAgain) {
  auto engine = openFixture("Props");
  SceneObject car = findObject("PoliceCar");
  engine->runSeconds(0.8f);  // falls onto the building (the sound lasts 0.6 s)
  EXPECT_TRUE(findObject("FailMenu").valid());
  EXPECT_TRUE(findObject("PoliceCar/Crash").sound().isPlaying());
  EXPECT_FALSE(car.script<vehicle::MotorbikeControl>()->activeControl);
  EXPECT_EQ(engine->ads().bannerState(), engine::AdService::BannerState::Hidden);
  EXPECT_EQ(settings().getInt(flow::keys::AdsOwn.name), 1);
  findObject("FailMenu").setActive(false);
  car.setPosition({-50, 14, 0});
  car.body().setVelocity({});
  engine->runSeconds(1.5f);
  EXPECT_TRUE(findObject("FailMenu").valid());  // no memory of the first crash
  EXPECT_EQ(settings().getInt(flow::keys::AdsOwn.name), 2);
}

}  // namespace
}  // namespace dv::world
