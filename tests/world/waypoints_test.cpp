// Waypoints: a traffic car's speed, braking for each stopping tag, resuming, the horn and the
// traffic stop's actions, on a straight road.
#include "world/waypoints.h"

#include <gtest/gtest.h>

#include "platform/components.h"
#include "world_fixture.h"

namespace dv::world {
namespace {

constexpr float kFar = 10000;

struct Road {
  std::unique_ptr<engine::Engine> engine = openFixture("Road");
  SceneObject car = findObject("Car");
  Waypoints& wp = *car.script<Waypoints>();

  void cruise(float seconds) { engine->runSeconds(seconds); }
  // Puts a blocker near the far end of the car's zone (0 to 11 m ahead), where a car at 20 m/s
  // still has it inside when it stands.
  void block(SceneObject blocker) { blocker.setPosition(ahead(car, 10)); }
  void clear(SceneObject blocker) { blocker.setPosition({50, 0.75f, -kFar}); }
};

TEST(WaypointsTest, FromRestReachesTopSpeedInTenSecondsOverHundredMetres) {
  Road road;
  road.cruise(10);
  EXPECT_NEAR(road.wp.speed, 20, 2 * 1 / 60.0f);
  EXPECT_NEAR(road.car.position().z, 100, 0.5f);
  road.cruise(1);
  EXPECT_FLOAT_EQ(road.wp.speed, 20);
}

TEST(WaypointsTest, BrakesForEachStoppingTagAndResumesAfterItLeaves) {
  struct Case {
    const char* blocker;
    bool stops;
  };
  const Case cases[] = {{"BotCar", true}, {"Oyuncu", true},    {"Player", true},
                        {"Human", true},  {"TrafikDur", true}, {"Untagged", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocker);
    Road road;
    road.cruise(10);
    SceneObject blocker = findObject(std::string("Blockers/") + c.blocker);
    road.block(blocker);
    road.engine->runFrames(2);  // the report, then the frame after it
    road.engine->runSeconds(0.8f);
    if (!c.stops) {
      EXPECT_FLOAT_EQ(road.wp.speed, 20);
      continue;
    }
    EXPECT_FLOAT_EQ(road.wp.speed, 0);  // 20 m/s to 0 within 0.8 s at 25 m/s²
    EXPECT_TRUE(road.wp.tekerYeni);
    road.cruise(2);
    EXPECT_FLOAT_EQ(road.wp.speed, 0);  // held while it stays
    road.clear(blocker);
    road.cruise(1);
    EXPECT_FALSE(road.wp.hizEvet);
    EXPECT_FALSE(road.wp.tekerYeni);
    EXPECT_NEAR(road.wp.speed, 2, 0.1f);  // accelerating again at 2 m/s²
  }
}

TEST(WaypointsTest, TheDestructionOfTheCarAheadLetsItGo) {
  Road road;
  road.cruise(3);
  SceneObject other = findObject("Other");  // a traffic car standing still
  other.setPosition(ahead(road.car, 5));
  road.cruise(1);
  ASSERT_EQ(road.wp.speed, 0);
  other.destroy();
  road.cruise(1);
  EXPECT_FALSE(road.wp.hizEvet);
  EXPECT_GT(road.wp.speed, 1.5f);
}

TEST(WaypointsTest, TheExitOfOneOfTwoStoppersIsOverruledByTheOther) {
  Road road;
  road.cruise(3);
  SceneObject first = findObject("Blockers/Human");
  SceneObject second = findObject("Blockers/Second");
  road.block(first);
  second.setPosition(ahead(road.car, 6));
  road.cruise(1);
  road.clear(first);
  road.cruise(1);
  EXPECT_TRUE(road.wp.hizEvet);
  EXPECT_LT(road.wp.speed, 0.2f);  // at most a frame or two of acceleration in between
}

// Its group switched off while it brakes, the car wakes to what stands in its zone then: a
// stopper that left meanwhile holds it no longer, one still there holds it on.
TEST(WaypointsTest, SwitchedOffWhileBrakingItWakesToWhatIsInItsZoneThen) {
  for (bool stillThere : {false, true}) {
    SCOPED_TRACE(stillThere ? "stopper still there" : "stopper gone");
    Road road;
    road.cruise(3);
    SceneObject blocker = findObject("Blockers/BotCar");
    road.block(blocker);
    road.cruise(1);
    ASSERT_EQ(road.wp.speed, 0);
    road.car.setActive(false);
    if (!stillThere) road.clear(blocker);
    road.cruise(1);
    road.car.setActive(true);
    road.cruise(1);
    EXPECT_EQ(road.wp.hizEvet, stillThere);
    if (stillThere)
      EXPECT_LT(road.wp.speed, 0.2f);  // at most a frame or two of acceleration on waking
    else
      EXPECT_NEAR(road.wp.speed, 2, 0.1f);
  }
}

// The player's blocker is built of two boxes, as the police car is: one entry, one draw.
TEST(WaypointsTest, HonksAtThePlayerOnEntryWithTheDrawnChance) {
  int honks = 0;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    auto engine = openFixture("Road", seed);
    SceneObject car = findObject("Car");
    findObject("Blockers/Player").setPosition(ahead(car, 4));
    engine->runFrames(3);
    const Waypoints& wp = *car.script<Waypoints>();
    EXPECT_EQ(findObject("Car/Horn").sound().isPlaying(), wp.sayi == 0) << seed;
    honks += findObject("Car/Horn").sound().isPlaying();  // what the player hears
  }
  EXPECT_GT(honks, 80);  // about half of the entries (two draws an entry would give three in four)
  EXPECT_LT(honks, 120);
}

TEST(WaypointsTest, OtherStoppersStopWithoutHonking) {
  Road road;
  road.block(findObject("Blockers/BotCar"));
  road.engine->runFrames(3);
  EXPECT_TRUE(road.wp.hizEvet);
  EXPECT_FALSE(findObject("Car/Horn").sound().isPlaying());
}

TEST(WaypointsTest, PulledOverItStaysUntilLetGoThenCruisesAtEight) {
  Road road;
  road.cruise(10);
  road.wp.ArabayiDurdur();
  road.engine->frame();
  EXPECT_EQ(road.wp.speed, 0);
  Vec3 held = road.car.position();
  road.cruise(5);
  EXPECT_TRUE(approxEqual(road.car.position(), held));
  road.wp.ArabaHareketEt();
  road.cruise(3);
  EXPECT_NEAR(road.wp.speed, 6, 0.1f);
  road.cruise(2);
  EXPECT_FLOAT_EQ(road.wp.speed, 8);
}

TEST(WaypointsTest, LettingGoACarNeverHaltedLowersItsTopSpeedAtOnce) {
  Road road;
  road.cruise(10);
  road.wp.ArabaHareketEt();
  road.engine->frame();
  EXPECT_FLOAT_EQ(road.wp.speed, 8);
}

TEST(WaypointsTest, AnEmptyRouteStillUpdatesTheSpeedButNeverMoves) {
  Road road;
  road.wp.waypoints.clear();
  Vec3 start = road.car.position();
  road.cruise(2);
  EXPECT_NEAR(road.wp.speed, 4, 0.05f);
  EXPECT_TRUE(approxEqual(road.car.position(), start));
}

}  // namespace
}  // namespace dv::world
