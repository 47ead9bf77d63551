// The mission ladder: the mission chosen from the stored progress, a mission won by busting its
// criminal cars or by reaching its finish point, the success action that goes on to the next
// mission, the way back to the menu, the menu's mission list and the captions in both languages.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/binding.h"
#include "engine/core/log.h"
#include "mission_test.h"
#include "missions/levels_oyun.h"
#include "missions/mission_list.h"
#include "missions/suclu_car.h"

namespace dv::missions {
namespace {

// The only target of mission 1, so busting it alone wins the mission.
constexpr const char* kCar = "Missions/Level1/Suclu/Car";

class MissionLadderTest : public testing::MissionTest {
 protected:
  // Both values must be stored before the scene loads, as it picks the mission while starting.
  void playLadder(int levelsNew, int levelSec) {
    boot("ladder");
    settings().setInt("LevelsNew", levelsNew);
    settings().setInt("LevelSec", levelSec);
    load("Gorev");
  }
  std::string text(const char* path) { return findObject(path).text().text(); }
  // Calls the car's hit handler directly with the player as the other party, so no test has to
  // steer a real collision. It runs inside dispatch, and the frame after it lets the results show.
  void bust() {
    engine->dispatch([] {
      findObject(kCar).script<SucluCar>()->onHit(Hit{findObject("Player"), 1});
    });
    engine->frame();
  }
};

TEST_F(MissionLadderTest, PicksTheMissionFromTheStoredProgress) {
  struct Case {
    int levelsNew, levelSec;
    const char* level;  // nullptr: leaves for the menu
    const char *name, *reward, *target;
    // An empty value means that the mission leaves the player where the scene put him, at (0, 0,
    // -30), which value_or supplies below.
    std::optional<Vec3> start;  // none: not moved
    int storedLevelsNew;
  };
  // A mission is picked when its number equals either stored value, so 10 with 2 gives mission 2.
  // A stored 0 becomes 1, the first mission. With 21 no mission is left and the ladder goes to the
  // menu; 30 is first brought down to 21 and ends the same way.
  const Case cases[] = {
      {0, 0, "Missions/Level1", "Mission 1", "400", "1 Kill", Vec3{14.66f, 95.173f, 2277.05f}, 1},
      {3, 0, "Missions/Level3", "Mission 3", "400", "0 Kill", std::nullopt, 3},
      {19, 0, "Missions/Level19", "Mission 19", "300", "4 Kill", Vec3{2035.93f, 95.29f, 929.9f},
       19},
      {10, 2, "Missions/Level2", "Mission 2", "400", "1 Kill", Vec3{14.66f, 95.173f, 2277.05f},
       10},  // the lower number matches first
      {21, 0, nullptr, "", "", "", std::nullopt, 21},
      {30, 0, nullptr, "", "", "", std::nullopt, 21},  // stored as 21 before the choice
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.levelsNew << " " << c.levelSec);
    playLadder(c.levelsNew, c.levelSec);
    EXPECT_EQ(key("LevelsNew"), c.storedLevelsNew);
    // The menu has replaced the ladder's scene, so the objects checked below are not there to look
    // up.
    if (!c.level) {
      EXPECT_EQ(scene(), "Menu");
      continue;
    }
    EXPECT_TRUE(engine->log().contains(std::to_string(c.levelsNew)));
    EXPECT_TRUE(shown(c.level));
    EXPECT_EQ(text("Canvas/Mission"), c.name);
    EXPECT_EQ(text("Canvas/Reward"), c.reward);
    EXPECT_EQ(text("Canvas/Target"), c.target);
    EXPECT_TRUE(approxEqual(findObject("Player").position(), c.start.value_or(Vec3{0, 0, -30})));
  }
}

TEST_F(MissionLadderTest, BustingTheTargetWinsAndTheLadderGoesOn) {
  playLadder(0, 0);
  SucluCar& car = *findObject(kCar).script<SucluCar>();
  // The wheels turn while the car drives. The same comparison after the busted scene expects them
  // to stand still.
  Quat wheel = findObject(kCar).findChild("Wheel").localRotation();
  engine->frame();
  EXPECT_FALSE(approxEqual(findObject(kCar).findChild("Wheel").localRotation(), wheel));

  // The police car comes close: the car flees faster.
  findObject("Player").setPosition(findObject(kCar).position() - Vec3{0, 0, 10});
  engine->runFrames(2);
  EXPECT_FLOAT_EQ(car.maxSpeed, 30);
  EXPECT_FLOAT_EQ(car.hizArtis, 6);

  bust();
  // The busted scene runs at half speed, with its own camera and panel in place of the main ones.
  EXPECT_FLOAT_EQ(Time::scale(), 0.5f);
  EXPECT_TRUE(shown("Cameras/Busted"));
  EXPECT_FALSE(shown("Cameras/Main"));
  EXPECT_TRUE(shown("Canvas/Busted"));
  EXPECT_FALSE(shown("Canvas/Play"));
  EXPECT_FALSE(shown("Missions/Level1/Arrow"));
  EXPECT_TRUE(findObject(kCar).findChild("Smoke").particles().isPlaying());
  EXPECT_TRUE(shown("Canvas/Success"));  // the one car of mission 1

  bust();  // later hits start nothing
  // At half speed 3.9 s make 1.95 scaled seconds, just short of the 2 the scene lasts. The next
  // 0.2 s bring it to 2.05 and must restore the speed, the camera and the panel.
  engine->runSeconds(3.9f);
  EXPECT_FLOAT_EQ(Time::scale(), 0.5f);
  engine->runSeconds(0.2f);  // 2 scaled seconds: 4 real ones
  EXPECT_FLOAT_EQ(Time::scale(), 1);
  EXPECT_TRUE(shown("Cameras/Main"));
  EXPECT_FALSE(shown("Canvas/Busted"));
  wheel = findObject(kCar).findChild("Wheel").localRotation();
  engine->frame();
  EXPECT_TRUE(approxEqual(findObject(kCar).findChild("Wheel").localRotation(), wheel));

  // Starting with 0 stored the ladder had 1 as its progress, so winning stores 2, pays the 400
  // shown as the reward and loads the same scene again, now with mission 2.
  act("Ladder", &LevelsOyun::LevelBasarili);
  EXPECT_EQ(key("LevelsNew"), 2);
  EXPECT_EQ(key("LevelSec"), 2);  // the mission after the one just played
  EXPECT_EQ(key("Coins"), 400);
  EXPECT_EQ(scene(), "Gorev");
  EXPECT_TRUE(shown("Missions/Level2"));
  EXPECT_FALSE(shown("Missions/Level1"));
}

TEST_F(MissionLadderTest, OnlyACarWhoseBustedSceneBeganCounts) {
  playLadder(0, 0);
  // Whole steps from 1.5 pass through 0.5 to -0.5 and never equal 0, so the busted scene does not
  // begin, and the car must not be counted without it.
  findObject(kCar).script<SucluCar>()->arabaHP = 1.5f;  // hit counts that miss 0 exactly
  bust();
  bust();
  // A second gives a late panel the time to appear before its absence is checked.
  engine->runSeconds(1);
  EXPECT_FALSE(shown("Canvas/Busted"));
  EXPECT_FALSE(shown("Canvas/Success"));
}

TEST_F(MissionLadderTest, AMissionWithoutATargetEndsAtItsFinishPoint) {
  playLadder(3, 0);
  // Mission 3 asks for 0 cars, and having busted none of them must not win it by itself. Only the
  // finish point at z = 40 does.
  engine->runSeconds(1);
  EXPECT_FALSE(shown("Canvas/Success"));
  findObject("Player").setPosition({0, 0, 40});
  engine->runFrames(2);
  EXPECT_TRUE(shown("Canvas/Success"));
  EXPECT_FALSE(shown("Missions/Level3/Finish"));
}

TEST_F(MissionLadderTest, TheReturnButtonGoesToTheMenu) {
  playLadder(2, 0);
  // The speed is global and outlasts the scene. Leaving during the slow busted scene must set it
  // back to 1, or the menu would run at half speed.
  Time::setScale(0.5f);
  act("Ladder", &LevelsOyun::MainMenu);
  EXPECT_EQ(scene(), "Menu");
  EXPECT_FLOAT_EQ(Time::scale(), 1);
}

TEST_F(MissionLadderTest, TheMenuListsTheUnlockedMissions) {
  struct Case {
    int levelsNew;
    std::vector<bool> buttons;  // M1, M2, M3, M19, M20
  };
  // The first mission is listed even with nothing stored, each further one once the progress has
  // reached its number. With 21, past the last mission, the whole sample shows.
  const Case cases[] = {
      {0, {true, false, false, false, false}},
      {3, {true, true, true, false, false}},
      {21, {true, true, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levelsNew);
    boot("ladder");
    settings().setInt("LevelsNew", c.levelsNew);
    load("Menu");
    std::vector<bool> buttons;
    for (const char* b : {"M1", "M2", "M3", "M19", "M20"})
      buttons.push_back(shown(std::string("Canvas/Missions/") + b));
    EXPECT_EQ(buttons, c.buttons);
  }
}

TEST_F(MissionLadderTest, CaptionsFollowTheStoredLanguage) {
  struct Case {
    int dilSec;
    const char *title, *sign;
  };
  // With 0 or 3 stored no language matches, and both labels keep the text they have in the scene.
  // The title is a canvas text and the sign a 3D label, so both kinds are covered.
  const Case cases[] = {
      {1, "GÖREVLER", "BİTİŞ"}, {2, "MISSIONS", "FINISH"}, {0, "scene", "scene"}, {3, "scene", "scene"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dilSec);
    boot("ladder");
    settings().setInt("dilSec", c.dilSec);
    load("Menu");
    EXPECT_EQ(text("Canvas/Title"), c.title);
    EXPECT_EQ(findObject("Sign").label3D().text(), c.sign);
  }
}

TEST_F(MissionLadderTest, AListedMissionOrContinuePlaysInTheLadder) {
  struct Case {
    const char* action;
    const char* level;
  };
  // With 3 as progress and 1 as the chosen mission, the ladder would pick mission 1, the lower
  // match. So each action must change the stored choice before the ladder loads: Mission2Play
  // leads to mission 2, Continue to mission 3, where the progress stands.
  const Case cases[] = {{"Mission2Play", "Missions/Level2"}, {"Continue", "Missions/Level3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    boot("ladder");
    settings().setInt("LevelsNew", 3);
    settings().setInt("LevelSec", 1);
    load("Menu");
    engine->dispatch([&] {
      // Calls the action by object, script and method name, so the lookup by name is tested along
      // with the action itself.
      engine::Binding{findObject("MissionList"), "MissionList", c.action}.invoke();
    });
    engine->frame();
    EXPECT_TRUE(shown("Canvas/Loading"));
    engine->runFrames(3);
    EXPECT_EQ(scene(), "Gorev");
    EXPECT_TRUE(shown(c.level));
  }
}

}  // namespace
}  // namespace dv::missions
