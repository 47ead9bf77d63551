// The numbered levels: the garage's list of unlocked levels and its buttons, the city's level
// start with the rate prompt and the wrap after level 40, a criminal car caught by ramming, and a
// level's finish point.
#include <climits>
#include <string>
#include <vector>

#include "engine/core/binding.h"
#include "mission_test.h"
#include "missions/level_en_yeni.h"
#include "missions/suclu_waypoints.h"
#include "platform/runtime.h"
#include "world/araba_crash.h"

namespace dv::missions {
namespace {

constexpr const char* kSuclu = "Levels/Level1/Suclu";

class NumberedLevelsTest : public testing::MissionTest {
 protected:
  void playLevel(int level) {
    boot("levels");
    settings().setInt("LevelSelect", level);
    load("Oyun");
  }
  SucluWaypoints& criminal() { return script<SucluWaypoints>(kSuclu); }
  // The vehicle's active-control switch, read through its own table. The levels name the
  // switch's parent, as the shipped ones name the parent of the police cars.
  bool controlActive() {
    const auto* type = scriptTypes().find("MotorbikeControl");
    SceneScript* control = nullptr;
    SceneObject platform = findObject("Platform/Bike");
    for (std::size_t i = 0; i < platform.scriptCount(); ++i)
      if (type->isInstance(*platform.scriptAt(i))) control = platform.scriptAt(i);
    return std::get<bool>(type->field("activeControl")->get(*control).v);
  }
  // Drives a car (the police car unless told) into the criminal car once, then parks it.
  void ram(const char* with = "Cars/test/PoliceCar1") {
    SceneObject police = findObject(with);
    police.setPosition(findObject(kSuclu).position() - Vec3{0, 0, 8});
    police.body().setVelocity({0, 0, 15});
    engine->runFrames(40);
    police.body().setVelocity({});
    police.setPosition({0, 0, -60});
    engine->frame();
  }
};

TEST_F(NumberedLevelsTest, TheListShowsTheUnlockedLevels) {
  struct Case {
    int stored, unlocked;     // "LevelsYeni" before and after the list opens
    std::vector<bool> locks;  // L1, L2, L3, L40 shown
  };
  const Case cases[] = {
      {0, 1, {false, true, true, true}},  // a fresh game: level 1 only
      {2, 2, {false, false, true, true}},
      {45, 45, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    boot("levels");
    settings().setInt("LevelsYeni", c.stored);
    load("Garage");
    EXPECT_EQ(key("LevelsYeni"), c.unlocked);
    std::vector<bool> locks;
    for (const char* lock : {"Locks/L1", "Locks/L2", "Locks/L3", "Locks/L40"})
      locks.push_back(shown(lock));
    EXPECT_EQ(locks, c.locks);
  }
}

TEST_F(NumberedLevelsTest, ALevelButtonStoresItsLevelAndLoadsTheCity) {
  boot("levels");
  load("Garage");
  engine->dispatch([] {
    engine::Binding{findObject("Levels"), "LevelEnYeni", "Level37Play"}.invoke();
  });
  engine->frame();
  EXPECT_EQ(key("LevelSelect"), 37);  // the buttons do not check the unlock counter
  EXPECT_TRUE(shown("Loading"));
  EXPECT_TRUE(findObject("Levels").sound().isPlaying());
  engine->runFrames(3);
  EXPECT_EQ(scene(), "Oyun");
}

TEST_F(NumberedLevelsTest, TheCityStartsTheStoredLevel) {
  struct Case {
    int stored;
    const char* level;  // nullptr: none
    bool rate;
  };
  const Case cases[] = {
      {0, "Levels/Level1", false},   {2, "Levels/Level2", false}, {5, "Levels/Level5", true},
      {40, "Levels/Level40", false}, {42, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    playLevel(c.stored);
    for (const char* level : {"Levels/Level1", "Levels/Level2", "Levels/Level5", "Levels/Level40"})
      EXPECT_EQ(shown(level), c.level && std::string(level) == c.level) << level;
    EXPECT_EQ(shown("Canvas/RateUs"), c.rate);
    EXPECT_EQ(key("LevelSelect"), c.stored == 0 ? 1 : c.stored);
  }
}

TEST_F(NumberedLevelsTest, TheChaseContentWaitsForItsPlayMode) {
  for (int mode : {0, 1, 2, 3}) {
    SCOPED_TRACE(mode);
    boot("levels");
    settings().setInt("StartGO", mode);
    load("Oyun");
    EXPECT_EQ(shown("Chase"), mode == 3);
    EXPECT_EQ(shown("Countdown"), mode != 3);
  }
}

TEST_F(NumberedLevelsTest, AfterLevelFortyPlayWrapsToLevelOne) {
  playLevel(41);
  EXPECT_FALSE(settings().hasKey("LevelSelect"));
  EXPECT_TRUE(shown("Canvas/Loading"));
  EXPECT_FALSE(shown("Levels/Level1"));
  engine->runFrames(3);
  EXPECT_EQ(scene(), "Oyun");
  EXPECT_EQ(key("LevelSelect"), 1);
  EXPECT_TRUE(shown("Levels/Level1"));
  EXPECT_FALSE(shown("Canvas/Loading"));
}

TEST_F(NumberedLevelsTest, TheCriminalCarIsCaughtAtTheSecondHitAndPaysOnce) {
  playLevel(1);
  settings().setInt("LevelsYeni", 5);
  ram("Traffic");  // only the police car counts
  EXPECT_FLOAT_EQ(criminal().arabaHP, 2);
  EXPECT_TRUE(engine->log().contains("a"));  // the collision probe logs every one
  ram();
  EXPECT_FLOAT_EQ(criminal().arabaHP, 1);
  EXPECT_TRUE(shown("Levels/Level1/Suclu/Smoke"));
  EXPECT_TRUE(findObject(kSuclu).sound().isPlaying());
  EXPECT_EQ(key("coin"), 0);

  ram();
  EXPECT_FLOAT_EQ(criminal().arabaHP, 0);
  EXPECT_TRUE(criminal().stopdur);
  EXPECT_FALSE(shown("Levels/Level1/Target"));
  EXPECT_FALSE(shown("Canvas/Play"));
  EXPECT_FALSE(controlActive());
  EXPECT_EQ(key("AdsOwn"), 1);      // the promotion panel moved on
  EXPECT_EQ(key("LevelsYeni"), 6);  // the stored count goes up, whatever level was played
  EXPECT_EQ(key("coin"), 500);

  ram();  // a third hit only sounds
  EXPECT_EQ(key("coin"), 500);
  EXPECT_EQ(key("LevelsYeni"), 6);
  EXPECT_EQ(key("AdsOwn"), 1);
}

TEST_F(NumberedLevelsTest, TheCatchAndTheFinishPointSaturateTheCoins) {
  for (int level : {1, 2}) {  // a criminal car, a finish point
    SCOPED_TRACE(level);
    playLevel(level);
    settings().setInt("coin", INT_MAX - 10);
    if (level == 1) {
      criminal().arabaHP = 1;
      ram();
    } else {
      findObject("Cars/test/PoliceCar1").setPosition({0, 0, 10});
      engine->runFrames(2);
    }
    EXPECT_EQ(key("coin"), INT_MAX);
  }
}

TEST_F(NumberedLevelsTest, TheSuccessPanelComesTwoScaledSecondsAfterTheCatch) {
  playLevel(1);
  criminal().arabaHP = 1;
  // The catch at a known moment: the police car's contact as the physics step reports it.
  engine->dispatch([&] { criminal().onHit(Hit{findObject("Cars/test/PoliceCar1"), 1}); });
  Time::setScale(0);
  engine->runSeconds(5);
  EXPECT_FALSE(shown("Canvas/Success"));  // paused
  Time::setScale(1);
  engine->runFrames(119);
  EXPECT_FALSE(shown("Canvas/Success"));
  engine->runFrames(2);
  EXPECT_TRUE(shown("Canvas/Success"));
  EXPECT_EQ(key("LevelsYeni"), 0);  // the list was never opened: nothing to unlock
  EXPECT_EQ(key("coin"), 500);

  // Its button plays the same level again.
  Time::setScale(0.5f);
  act("LevelStart", &LevelEnYeni::SuccessLevel);
  EXPECT_FLOAT_EQ(Time::scale(), 1);
  engine->runFrames(3);
  EXPECT_EQ(scene(), "Oyun");
  EXPECT_TRUE(shown("Levels/Level1"));
}

TEST_F(NumberedLevelsTest, TheCriminalCarSpeedsUpAndSlowsToAStandstillWhenCaught) {
  playLevel(1);
  SucluWaypoints& car = criminal();
  car.maxSpeed = 20;
  engine->runSeconds(9.9f);
  EXPECT_LT(car.speed, 20);
  engine->runSeconds(0.2f);
  EXPECT_FLOAT_EQ(car.speed, 20);
  EXPECT_GT(findObject(kSuclu).position().z, 50);

  car.stopdur = true;  // as the catch sets it: 8 m/s lost each second
  engine->runSeconds(1);
  EXPECT_NEAR(car.speed, 12, 0.2f);
  engine->runSeconds(3);
  EXPECT_NEAR(car.speed, 2.0f / 60, 1e-3f);  // a practical standstill
}

TEST_F(NumberedLevelsTest, TheFinishPointMovesThePlayOnByCarOrOnFoot) {
  struct Case {
    const char* arriving;
    bool finishes;
  };
  const Case cases[] = {{"Cars/test/PoliceCar1", true}, {"Officer", true}, {"Traffic", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arriving);
    playLevel(2);
    settings().setInt("coin", 250);
    findObject(c.arriving).setPosition({0, 0, 10});
    engine->runFrames(2);
    if (!c.finishes) {
      EXPECT_EQ(key("LevelSelect"), 2);
      EXPECT_FALSE(shown("Canvas/Finish"));
      continue;
    }
    EXPECT_EQ(key("LevelSelect"), 3);  // the next level, not unlocked in the list
    EXPECT_EQ(key("LevelsYeni"), 0);
    EXPECT_EQ(key("coin"), 1750);
    EXPECT_EQ(findObject("Canvas/Finish/Coins").text().text(), "1,500");
    EXPECT_EQ(key("AdsOwn"), 1);
    EXPECT_TRUE(shown("Canvas/Finish"));
    EXPECT_FALSE(shown("Levels/Level2/Finish"));
    EXPECT_FALSE(findObject("CrashSound").valid());
    EXPECT_FALSE(controlActive());
    EXPECT_FALSE(findObject("Platform").script<world::ArabaCrash>());  // no more crash reactions
  }
}

}  // namespace
}  // namespace dv::missions
