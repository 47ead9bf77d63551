// TrafikIsik and TrafikIsik2: the 24-second cycle of lamps and stop zones, pausing, and a car
// that waits at red and goes at green.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime.h"
#include "world/trafik_isik.h"
#include "world/waypoints.h"
#include "world_fixture.h"

namespace dv::world {
namespace {

// What a light shows: the one colour lit on both heads ('-' for none or a mix).
char shows(const std::string& light) {
  char lit = '-';
  int count = 0;
  for (auto [name, letter] : {std::pair{"Red", 'R'}, {"Yellow", 'Y'}, {"Green", 'G'}}) {
    bool a = findObject(light + "/Head1/" + name).valid();
    bool b = findObject(light + "/Head2/" + name).valid();
    if (a != b) return '?';
    if (a) lit = letter, ++count;
  }
  return count == 1 ? lit : '-';
}

float zoneZ(const std::string& light) {
  return findObject(light + "/Stop/TrafikDur").localPosition().z;
}

TEST(TrafficLightTest, FollowsTheTwentyFourSecondTable) {
  struct Row {
    float at;  // seconds since scene start, inside a phase
    char first, second;
    float firstZone, secondZone;
  };
  // Zones at their scene places (2.64 and 7.37) until their first move.
  const Row rows[] = {
      {5, 'R', 'G', 2.64f, 7.37f},  {11, 'Y', 'Y', 2.64f, 7.37f}, {17, 'G', 'R', 7.37f, 2.64f},
      {23, 'Y', 'Y', 7.37f, 2.64f}, {29, 'R', 'G', 2.64f, 7.37f}, {35, 'Y', 'Y', 2.64f, 7.37f},
      {41, 'G', 'R', 7.37f, 2.64f}, {47, 'Y', 'Y', 7.37f, 2.64f}, {53, 'R', 'G', 2.64f, 7.37f},
  };
  auto engine = openFixture("Light");
  float now = 0;
  for (const Row& r : rows) {
    engine->runSeconds(r.at - now);
    now = r.at;
    SCOPED_TRACE(r.at);
    EXPECT_EQ(shows("TrafikIsik"), r.first);
    EXPECT_EQ(shows("TrafikIsik2"), r.second);
    EXPECT_FLOAT_EQ(zoneZ("TrafikIsik"), r.firstZone);
    EXPECT_FLOAT_EQ(zoneZ("TrafikIsik2"), r.secondZone);
  }
}

TEST(TrafficLightTest, NeverBothGreen) {
  auto engine = openFixture("Light");
  for (int second = 0; second < 60; ++second) {
    engine->runSeconds(0.5f);
    EXPECT_FALSE(shows("TrafikIsik") == 'G' && shows("TrafikIsik2") == 'G') << second;
  }
}

TEST(TrafficLightTest, APauseFreezesTheCycle) {
  auto engine = openFixture("Light");
  engine->runSeconds(11);
  Time::setScale(0);
  engine->runSeconds(30);
  EXPECT_EQ(shows("TrafikIsik"), 'Y');
  Time::setScale(1);
  engine->runSeconds(0.9f);
  EXPECT_EQ(shows("TrafikIsik"), 'Y');
  engine->runSeconds(0.2f);
  EXPECT_EQ(shows("TrafikIsik"), 'G');
}

TEST(TrafficLightTest, ACarWaitsAtRedAndGoesAtGreen) {
  auto engine = openFixture("Light");
  SceneObject car = findObject("Car");
  const Waypoints& wp = *car.script<Waypoints>();
  engine->runSeconds(10);
  EXPECT_EQ(wp.speed, 0);  // halted by the zone at 2.64, short of the light
  float waiting = car.position().z;
  EXPECT_LT(waiting, -2);
  engine->runSeconds(1.9f);  // yellow after red still stops
  EXPECT_EQ(wp.speed, 0);
  EXPECT_FLOAT_EQ(car.position().z, waiting);
  engine->runSeconds(2);  // green: the zone rose out of the car's way
  EXPECT_GT(wp.speed, 2);
  engine->runSeconds(10);
  EXPECT_GT(car.position().z, 20);
}

}  // namespace
}  // namespace dv::world
