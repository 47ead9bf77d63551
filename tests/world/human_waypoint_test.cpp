// HumanWaypoint: a pedestrian crossing the straight road in front of a traffic car, walking on at
// its own pace while the car waits, then climbing a ramp and going round its loop again.
#include "world/human_waypoint.h"

#include <gtest/gtest.h>

#include "world/waypoints.h"
#include "world_fixture.h"

namespace dv::world {
namespace {

struct Crossing {
  std::unique_ptr<engine::Engine> engine = openFixture("Road");
  Waypoints& car = *findObject("Car").script<Waypoints>();
  SceneObject walker = findObject("Walkers").findChild("Walker");
  HumanWaypoint& walk = *walker.script<HumanWaypoint>();
};

TEST(HumanWaypointTest, ReachesItsPaceInThreeQuartersOfASecondAndHoldsIt) {
  Crossing c;
  c.walker.setActive(true);
  c.engine->runSeconds(0.75f);
  EXPECT_NEAR(c.walk.speed, 1.5f, 2 / 60.0f);
  c.engine->runSeconds(0.5f);
  EXPECT_FLOAT_EQ(c.walk.speed, 1.5f);
}

TEST(HumanWaypointTest, TheCarWaitsWhileThePedestrianCrossesAtItsOwnPace) {
  Crossing c;
  c.engine->runSeconds(3);  // the car is under way, its zone short of the crossing
  c.walker.setActive(true);
  c.engine->runSeconds(1.5f);
  EXPECT_EQ(c.car.speed, 0);
  EXPECT_FLOAT_EQ(c.walk.speed, 1.5f);  // nothing slows a pedestrian
  EXPECT_NEAR(c.walker.position().x, -1.5f + 1.5f * 1.5f - 0.75f * 0.75f, 0.1f);
  c.engine->runSeconds(1.5f);  // past the car's lane
  EXPECT_GT(c.car.speed, 0.5f);
}

TEST(HumanWaypointTest, ClimbsLevelAndGoesRoundFromTheLastPointToTheFirst) {
  Crossing c;
  c.walker.setActive(true);
  c.engine->runSeconds(8.5f);  // across the road and half way up the ramp
  EXPECT_EQ(c.walk.current, 2);
  EXPECT_GT(c.walker.position().y, 1.2f);
  EXPECT_LT(c.walker.position().y, 2.6f);
  EXPECT_NEAR(c.walker.up().y, 1, 1e-4f);  // turned without pitch or roll
  c.engine->runSeconds(2.5f);
  EXPECT_EQ(c.walk.current, 0);  // on from the last point to the first
}

}  // namespace
}  // namespace dv::world
