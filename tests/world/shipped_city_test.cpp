// The generated city as the game ships it: the traffic set laid out as the game's table names it,
// every start position of the mission ladder on a road, lights in pairs, lamps that can fall, and
// traffic that brakes and goes on in the real streets.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/physics/physics_world.h"
#include "engine/runtime/engine.h"
#include "flow/vocabulary.h"
#include "platform/components.h"
#include "platform/input.h"
#include "platform/settings_store.h"
#include "world/human_waypoint.h"
#include "world/sokak_lambasi.h"
#include "world/trafik_isik.h"
#include "world/waypoints.h"

namespace dv::world {
namespace {

std::unique_ptr<engine::Engine> openCity() {
  auto engine = std::make_unique<engine::Engine>(
      engine::EngineOptions{.contentDir = DV_SOURCE_DIR "/content", .memoryStore = true});
  settings().setInt(flow::keys::KontrollerFirst.name, 1);  // no control choice holding time
  EXPECT_TRUE(engine->loadBuildList());
  EXPECT_TRUE(engine->loadScene("Oyun"));
  return engine;
}

// Found whatever its active state: groups sleep until the activation volume reaches them.
SceneObject trafficCar(const flow::TrafficCar& car) {
  return findObject("BotCars").findChild(std::string(car.group) + "/" + std::string(car.name));
}

TEST(ShippedCityTest, HoldsTheTrafficSetAsTheTableLaysItOut) {
  auto engine = openCity();
  EXPECT_FALSE(findObject("BotCars").findChild("BotAraba6").valid());
  EXPECT_EQ(findObject("BotCars").childCount(), flow::kTrafficCars.size());
  for (const flow::TrafficCar& c : flow::kTrafficCars) {
    SCOPED_TRACE(std::string(c.name));
    SceneObject car = trafficCar(c);
    ASSERT_TRUE(car.valid());
    EXPECT_EQ(car.tag(), flow::tags::TutuklananCar);
    EXPECT_TRUE(car.body().isKinematic());
    EXPECT_TRUE(car.collider().exists());
    EXPECT_FALSE(car.collider().isTrigger());
    EXPECT_EQ(car.findChild("Govde").tag(), flow::tags::BotCar);
    EXPECT_TRUE(car.findChild("Fren").collider().isTrigger());
    const Waypoints* wp = car.script<Waypoints>();
    ASSERT_TRUE(wp);
    EXPECT_TRUE(wp->horn.exists());
    ASSERT_GE(wp->waypoints.size(), 4u);
    for (SceneObject p : wp->waypoints) EXPECT_TRUE(p.valid());
  }
}

// What lies under a point: the name of the first solid collider's object straight below it.
std::string surfaceBelow(Vec3 p) {
  RayHit hit;
  if (!engine::PhysicsWorld::current()->raycast(p + Vec3{0, 0.5f, 0}, {0, -1, 0}, 5, hit))
    return "nothing";
  return hit.object.name();
}

bool isRoad(const std::string& surface) {
  return surface == "Yollar" || surface.rfind("Rampa", 0) == 0 || surface == "Kopru";
}

TEST(ShippedCityTest, EveryStartAndTheSpawnPointLieOnARoad) {
  // The player start positions of the mission ladder, missions 1 to 20 (3 does not move).
  const Vec3 starts[] = {
      {14.66f, 95.173f, 2277.05f},   {35.59f, 95.173f, 1345.41f},     {2022.09f, 95.173f, 298.51f},
      {2010.8f, 95.173f, 340.25f},   {2010.8f, 95.173f, 406.7f},      {2014.88f, 95.22f, 464.88f},
      {2049.35f, 101.395f, 918.98f}, {2035.93f, 95.29f, 929.9f},      {1988.04f, 95.29f, 926.2f},
      {2008.17f, 95.29f, 928.49f},   {2083.942f, 105.204f, 927.202f}, {2084.3f, 105.204f, 866.5f},
      {2017.82f, 95.29f, 870.434f},
  };
  auto engine = openCity();
  engine->frame();
  for (Vec3 s : starts) {
    SCOPED_TRACE(std::to_string(s.x) + ", " + std::to_string(s.z));
    std::string surface = surfaceBelow(s);
    EXPECT_TRUE(isRoad(surface)) << surface;
  }
  SceneObject spawn = findWithTag(flow::tags::SpawnPoint);
  ASSERT_TRUE(spawn.valid());
  EXPECT_TRUE(isRoad(surfaceBelow(spawn.position()))) << surfaceBelow(spawn.position());
  Vec3 start = findObject("Cars/test").findChild("PoliceCar1").position();  // free drive's start
  EXPECT_TRUE(isRoad(surfaceBelow(start))) << surfaceBelow(start);
}

TEST(ShippedCityTest, HasTheAlternativeSetUpLightsInPairsAndLampsThatFall) {
  auto engine = openCity();
  SceneObject setup = findObject("City/Kurulum");
  for (int n = 1; n <= 9; ++n)
    EXPECT_TRUE(setup.findChild("obje" + std::to_string(n)).valid()) << n;
  SceneObject lights = findObject("City/Isiklar");
  ASSERT_GT(lights.childCount(), 10u);
  for (std::size_t i = 0; i < lights.childCount(); ++i) {
    SceneObject junction = lights.child(i);
    EXPECT_TRUE(junction.findChild("TrafikIsik").script<TrafikIsik>()) << junction.name();
    EXPECT_TRUE(junction.findChild("TrafikIsik2").script<TrafikIsik2>()) << junction.name();
  }
  SceneObject lamps = findObject("City/Lambalar");
  ASSERT_GT(lamps.childCount(), 20u);
  engine->runSeconds(3);
  for (std::size_t i = 0; i < lamps.childCount(); ++i) {
    SceneObject lamp = lamps.child(i);
    EXPECT_TRUE(lamp.script<SokakLambasi>());
    EXPECT_FALSE(lamp.body().isKinematic());
    EXPECT_GT(lamp.body().mass(), 0);
    EXPECT_GT(lamp.up().y, 0.999f) << lamp.name();  // standing until something knocks it over
  }
  EXPECT_TRUE(findObject("City/Kapi/Kol").animation().exists());
}

// A city car heading north up the west side of its block, towards the light of junction 14_3.
struct CityStreet {
  std::unique_ptr<engine::Engine> engine = openCity();
  SceneObject car = findObject("BotCars").findChild("BotAraba2/BotCar2");
  Waypoints* wp = car.script<Waypoints>();

  CityStreet() {
    findObject("BotCars").findChild("BotAraba2").setActive(true);
    car.setPosition({2020, 95, 340});
    car.setRotation(Quat::identity());
    wp->current = 1;
  }
  // Holds another traffic object still in the lane ahead of the car.
  void park(SceneObject o, float metresAhead) {
    o.setPosition(car.position() + Vec3{0, 0, metresAhead});
    o.setRotation(Quat::identity());
  }
};

TEST(ShippedCityTest, ACarBrakesForTrafficAndPeopleInTheStreetAndGoesOnAfter) {
  struct Case {
    const char* what;
    bool destroy;  // leaves by being destroyed rather than by moving away
  };
  const Case cases[] = {{"car", false}, {"car", true}, {"pedestrian", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (c.destroy ? " destroyed" : ""));
    CityStreet street;
    street.engine->runSeconds(4);
    ASSERT_GT(street.wp->speed, 5);
    SceneObject other;
    if (std::string(c.what) == "car") {
      findObject("BotCars").findChild("BotAraba3").setActive(true);
      other = findObject("BotCars/BotAraba3/BotCar3");
      other.script<Waypoints>()->setEnabled(false);
    } else {
      other = findObject("City/Yayalar/Yaya1");
      other.script<HumanWaypoint>()->setEnabled(false);
    }
    street.park(other, 10);
    street.engine->runSeconds(1.5f);
    EXPECT_EQ(street.wp->speed, 0);
    if (c.destroy)
      other.destroy();
    else
      other.setPosition({0, 95, 0});
    street.engine->runSeconds(1);
    EXPECT_GT(street.wp->speed, 1);
  }
}

TEST(ShippedCityTest, ACarWaitsAtTheRedLightAndGoesAtGreen) {
  CityStreet street;
  street.car.setPosition({2020, 95, 420});
  street.engine->runSeconds(9);
  EXPECT_EQ(street.wp->speed, 0);
  float waiting = street.car.position().z;
  EXPECT_LT(waiting, 475 - 8);      // short of the junction
  street.engine->runSeconds(2.9f);  // still red, then yellow
  EXPECT_EQ(street.wp->speed, 0);
  street.engine->runSeconds(1.5f);  // green since 12 s
  EXPECT_GT(street.wp->speed, 1);
}

TEST(ShippedCityTest, TrafficKeepsMovingRoundItsLoops) {
  auto engine = openCity();
  engine->frame();
  struct Tracked {
    SceneObject car;
    Vec3 last;
    float travelled = 0;
  };
  std::vector<Tracked> awake;
  for (const flow::TrafficCar& c : flow::kTrafficCars) {
    SceneObject car = trafficCar(c);
    // The taxi sleeps whenever it leaves its own zone, by design.
    if (car.activeInHierarchy() && c.name != flow::names::BotCarTaxi)
      awake.push_back({car, car.position()});
  }
  EXPECT_GE(awake.size(), 3u);  // the groups round the start are woken at once
  for (int s = 0; s < 30; ++s) {
    engine->runSeconds(1);
    for (Tracked& t : awake) {
      t.travelled += distance(t.last, t.car.position());
      t.last = t.car.position();
    }
  }
  for (const Tracked& t : awake)  // half a minute of driving, lights and all
    EXPECT_GT(t.travelled, 90) << t.car.name();
}

// The city's edge: a wall at the border holds a car driven at it, and whatever of the player's
// is pushed through the ground is on a road again, upright and still, within two seconds.
TEST(ShippedCityTest, NothingOfThePlayersLeavesTheCity) {
  auto engine = openCity();
  engine->runFrames(2);
  SceneObject car = findObject("Cars/test/PoliceCar1");
  car.setPosition({2016, 95.4f, 2400});  // 40 m short of the northern border, heading for it
  Input::set("throttle", 1);
  engine->runSeconds(6);
  Input::set("throttle", 0);
  EXPECT_LT(car.position().z, 2440 - 0.8f - 1.5f);
  EXPECT_NEAR(car.position().y, 95.3f, 1);

  engine->world().findAny("Officer").setActive(true);
  for (const char* path : {"Cars/test/PoliceCar1", "Officer"}) {
    SCOPED_TRACE(path);
    SceneObject o = findObject(path);
    o.setPosition({1100, 80, 700});  // below the ground, under a block
    o.setRotation(Quat::euler({70, 200, 0}));
    engine->runSeconds(2);
    Vec3 p = o.position();
    EXPECT_NEAR(p.y, 95.5f, 1) << "on the road";
    EXPECT_NEAR(p.x, 1160.57f, 0.5f) << "on the nearest road, the one along z at x 1160.57";
    EXPECT_NEAR(p.z, 700, 0.5f);
    EXPECT_GT(o.up().y, 0.95f) << "upright";
    engine->runSeconds(1);
    EXPECT_LT(o.body().velocity().y, 0.5f) << "and staying there";
    EXPECT_NEAR(o.position().y, 95.5f, 1);
  }
}

}  // namespace
}  // namespace dv::world
