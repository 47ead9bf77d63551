// SirenYield: traffic on a straight road making way for the police car closing in with its siren
// on along the other lane, and driving on once passed, once the siren stops or after 20 s; a car
// in the junction the road crosses at z 52 to 68 waits until it has left it.
#include "world/siren_yield.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/components.h"
#include "platform/runtime.h"
#include "vehicle/arac_genel.h"
#include "world/waypoints.h"
#include "world_fixture.h"

namespace dv::world {
namespace {

struct SirenRoad {
  std::unique_ptr<engine::Engine> engine = openFixture("Siren");
  SceneObject police = findObject("Police");
  std::array<SceneObject, 3> cars{findObject("Traffic/Car1"), findObject("Traffic/Car2"),
                                  findObject("Traffic/Car3")};

  Waypoints& wp(std::size_t i) { return *cars[i].script<Waypoints>(); }
  void siren() {
    engine->dispatch([] { findObject("Equipment").script<vehicle::AracGenel>()->Siren1(); });
  }
  // One frame with the police car moved on by `speed` m/s along its lane.
  void drive(float speed) {
    police.setPosition(police.position() + Vec3{0, 0, speed * Time::delta()});
    engine->frame();
  }
};

TEST(SirenYieldTest, EachCarAheadHaltsAndDrivesOnOnceThePoliceCarIsTenMetresPast) {
  SirenRoad road;
  road.engine->frame();
  road.siren();
  struct Seen {
    bool halted = false, resumed = false, haltedInJunction = false, asked = false;
    float releasedAt = 0;  // m the police car was past it when the halt ended
  };
  std::array<Seen, 3> seen;
  for (int f = 0; f < 60 * 30; ++f) {
    road.drive(15);
    for (std::size_t i = 0; i < 3; ++i) {
      const Waypoints& wp = road.wp(i);
      float past = road.police.position().z - road.cars[i].position().z;
      float z = road.cars[i].position().z;
      if (wp.hizEvet && z > 52 && z < 68) seen[i].haltedInJunction = true;
      if (wp.speed == 0 && wp.hizEvet && past < 0 && past > -60) seen[i].halted = true;
      if (seen[i].halted && seen[i].asked && !wp.hizEvet) seen[i].releasedAt = past;
      if (seen[i].halted && past > 10.5f && !wp.hizEvet && wp.speed > 0) seen[i].resumed = true;
      seen[i].asked = wp.hizEvet;
    }
  }
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(seen[i].halted);
    EXPECT_TRUE(seen[i].resumed);
    EXPECT_NEAR(seen[i].releasedAt, SirenYield::kPassedBy, 0.5f);
    EXPECT_FALSE(seen[i].haltedInJunction);
    EXPECT_GT(road.wp(i).speed, 5.9f) << "back at its top speed, untouched";
    EXPECT_FLOAT_EQ(road.wp(i).maxSpeed, 6);
  }
}

// The police car closes in on the third car, then stands 30 m behind it.
TEST(SirenYieldTest, TheSirenStoppingOrTwentySecondsLetTheCarDriveOn) {
  for (bool silence : {true, false}) {
    SCOPED_TRACE(silence ? "the siren stops" : "twenty seconds go");
    SirenRoad road;
    road.police.setPosition({-4, 0.75f, 50});
    road.engine->runSeconds(3);
    road.siren();
    Waypoints& wp = road.wp(2);
    while (!wp.hizEvet) road.drive(15);
    double began = Time::now();
    while (road.cars[2].position().z - road.police.position().z > 30) road.drive(15);
    road.engine->runSeconds(1.5f);
    ASSERT_EQ(wp.speed, 0);
    if (silence) road.siren();
    double expected = silence ? Time::now() : began + SirenYield::kLongest;
    while (wp.hizEvet && Time::now() - began < 25) road.engine->frame();
    EXPECT_NEAR(Time::now(), expected, 0.05);
    road.engine->runSeconds(2);
    EXPECT_GT(wp.speed, 1) << "and it is not halted again while the police car stays";
  }
}

}  // namespace
}  // namespace dv::world
