// The checkpoint run: the set-up by play mode and stored level, a level won through its chain of
// checkpoints, a level timed out, the countdown under pause, the next-level action and the arrow.
#include <climits>

#include "engine/core/log.h"
#include "mission_test.h"
#include "missions/checkpoint_genel.h"
#include "missions/timer_script.h"

namespace dv::missions {
namespace {

class CheckpointRunTest : public testing::MissionTest {
 protected:
  // The mode and level are stored between boot and load, because the scene reads them as it
  // starts; stored later they would not choose the level.
  void startRun(int startGO, int level) {
    boot("checkpoint");
    settings().setInt("StartGO", startGO);
    settings().setInt("Checkpoint", level);
    load("Oyun");
  }
  TimerScript& timer() { return script<TimerScript>("Canvas/Timer"); }
  // Sets the car down at a point without passing what lies between, so a test decides exactly
  // which checkpoint is touched. The two frames let the contact be noticed and its effects follow.
  void driveTo(Vec3 p) {
    findObject("Cars/test/PoliceCar1").setPosition(p);
    engine->runFrames(2);
  }
};

TEST_F(CheckpointRunTest, SetsUpTheStoredLevelOnlyInTheRunsPlayMode) {
  struct Case {
    int startGO, level;
    const char* activeLevel;  // nullptr: none
    float maxTime;            // 99: the scene's own value
  };
  // Levels 0 to 20 exist, so 21 and -1 fall just outside at either end. Modes 1 and 3 set up no
  // level even with a valid one stored, and the timer then keeps the scene's 99 s.
  const Case cases[] = {
      {2, 0, "Run/Level0", 30}, {2, 1, "Run/Level1", 35}, {2, 20, "Run/Level20", 55},
      {2, 21, nullptr, 99},     {2, -1, nullptr, 99},     {1, 0, nullptr, 99},
      {3, 0, nullptr, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "StartGO " << c.startGO << " Checkpoint " << c.level);
    startRun(c.startGO, c.level);
    EXPECT_TRUE(engine->log().contains("Checkpoint: " + std::to_string(c.level)));
    // The test for nullptr has to come first, since comparing a std::string with a null pointer is
    // undefined. With no level expected, all three must be hidden.
    for (const char* level : {"Run/Level0", "Run/Level1", "Run/Level20"})
      EXPECT_EQ(shown(level), c.activeLevel && std::string(level) == c.activeLevel) << level;
    EXPECT_FLOAT_EQ(timer().maxTime, c.maxTime);
    // The countdown began after the set-up, with the level's limit.
    EXPECT_NEAR(timer().timeLeft, c.maxTime - 1.0f / 60, 1e-4);
    // The police car is found in each mode, also when no level is set up.
    EXPECT_EQ(script<CheckpointGenel>("CheckpointGenel").car, findObject("Cars/test/PoliceCar1"));
  }
}

TEST_F(CheckpointRunTest, TheChainLeadsToTheFinalCheckpointWhichPaysOnce) {
  startRun(2, 0);
  settings().setInt("coin", 100);
  driveTo({0, 0, 40});  // the final checkpoint is not there yet
  EXPECT_EQ(key("Checkpoint"), 0);

  // Touching CP1 hides it and brings up CP2, the final one, at z = 40. Only now does driving there
  // count.
  driveTo({0, 0, 20});
  EXPECT_FALSE(shown("Run/Level0/CP1"));
  EXPECT_TRUE(shown("Run/Level0/CP2"));
  EXPECT_TRUE(findObject("Run/Level0").sound().isPlaying());

  // The car comes back from z = 20, so it enters the point afresh. The reward of 1500 on top of
  // the 100 coins stored above makes 1600.
  driveTo({0, 0, 40});
  EXPECT_EQ(key("Checkpoint"), 1);
  EXPECT_EQ(key("coin"), 1600);
  EXPECT_EQ(findObject("Canvas/Final/Coins").text().text(), "1500");  // plain digits
  EXPECT_TRUE(shown("Canvas/Final"));
  EXPECT_FALSE(shown("Run/Level0/CP2"));
  EXPECT_FALSE(shown("Canvas/Timer"));
  EXPECT_FALSE(findObject("Props/Cone").valid());  // the sixth is destroyed
  EXPECT_FALSE(shown("Props/Sign"));

  // Leaves the point and enters it again: the level must not be counted or paid a second time.
  driveTo({0, 0, -50});
  driveTo({0, 0, 40});
  EXPECT_EQ(key("Checkpoint"), 1);
  EXPECT_EQ(key("coin"), 1600);

  // The stored level is already 1, so the scene loaded here sets up Run/Level1. The loading panel
  // is checked before the frames in which the scene changes.
  act("CheckpointGenel", &CheckpointGenel::NextLevel);
  EXPECT_TRUE(shown("Canvas/Loading"));
  engine->runFrames(3);
  EXPECT_EQ(scene(), "OyunYedek");
  EXPECT_TRUE(shown("Run/Level1"));
}

TEST_F(CheckpointRunTest, CoinsSaturateInsteadOfWrapping) {
  startRun(2, 0);
  // Ten below the largest int, so adding the reward of 1500 would overflow, which is undefined for
  // a signed integer. The sum must stop at INT_MAX.
  settings().setInt("coin", INT_MAX - 10);
  driveTo({0, 0, 20});
  driveTo({0, 0, 40});
  EXPECT_EQ(key("coin"), INT_MAX);
}

TEST_F(CheckpointRunTest, OnlyThePoliceCarPassesACheckpoint) {
  startRun(2, 0);
  // Puts another car exactly where driveTo would put the police car to pass CP1, with the same two
  // frames.
  findObject("Traffic").setPosition({0, 0, 20});
  engine->runFrames(2);
  EXPECT_TRUE(shown("Run/Level0/CP1"));
  EXPECT_FALSE(shown("Run/Level0/CP2"));
}

TEST_F(CheckpointRunTest, TimesUpHidesTheRunAndStoresNothing) {
  startRun(2, 6);  // 15 s
  engine->runSeconds(14);
  EXPECT_FALSE(shown("Canvas/TimesUp"));
  // One of 15 seconds is left, a fill of about 0.067. The tolerance of 0.01 stands for 0.15 s,
  // some nine frames.
  EXPECT_NEAR(findObject("Canvas/Timer").image().fillAmount(), 1.0f / 15, 0.01f);
  engine->runSeconds(1.1f);
  EXPECT_TRUE(shown("Canvas/TimesUp"));
  EXPECT_FALSE(shown("Props/Barrel"));
  EXPECT_FALSE(findObject("Props/Cone").valid());
  EXPECT_FLOAT_EQ(findObject("Canvas/Timer").image().fillAmount(), 0);
  // Still 6 and not 7: a level timed out is not counted as won, so it will be played again.
  EXPECT_EQ(key("Checkpoint"), 6);
  EXPECT_EQ(key("coin"), 0);
}

TEST_F(CheckpointRunTest, APauseStopsTheCountdown) {
  startRun(2, 0);  // 30 s
  engine->runSeconds(10);
  float left = timer().timeLeft;
  Time::setScale(0);
  // A minute at scale 0 is far more than the 20 s left, so a countdown on unscaled time would fail
  // here.
  engine->runSeconds(60);
  EXPECT_FLOAT_EQ(timer().timeLeft, left);
  EXPECT_FALSE(shown("Canvas/TimesUp"));
  Time::setScale(1);
  // About 20 s were left at the pause, so 21 more end the run.
  engine->runSeconds(21);
  EXPECT_TRUE(shown("Canvas/TimesUp"));
}

TEST_F(CheckpointRunTest, ALimitOfZeroIsTimesUpAtOnce) {
  boot("checkpoint");
  settings().setInt("StartGO", 1);
  load("Oyun");
  EXPECT_FALSE(shown("Canvas/TimesUp"));  // 99 s from the scene
  // The limit is cleared as well as the time left. The image shows the time left as a share of the
  // limit, which would be 0 / 0 here, and the run must still end.
  timer().maxTime = 0;
  timer().timeLeft = 0;
  engine->frame();
  EXPECT_TRUE(shown("Canvas/TimesUp"));
}

TEST_F(CheckpointRunTest, NextLevelAfterTheLastGoesToTheGarage) {
  // One past the last level, 20, so there is no next one to load.
  startRun(2, 21);
  act("CheckpointGenel", &CheckpointGenel::NextLevel);
  engine->runFrames(3);
  EXPECT_EQ(scene(), "Garage");
}

TEST_F(CheckpointRunTest, TheArrowPointsAtItsTarget) {
  startRun(2, 0);
  // Moves the arrow to the side, so that it has to turn towards CP1 in the next frame and cannot
  // pass by its first heading.
  findObject("Arrow").setPosition({10, 5, 20});
  engine->frame();
  Vec3 towards = (findObject("Run/Level0/CP1").position() - Vec3{10, 5, 20}).normalized();
  EXPECT_TRUE(approxEqual(findObject("Arrow").forward(), towards, 1e-3f));
}

}  // namespace
}  // namespace dv::missions
