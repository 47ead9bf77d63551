// The in-game menu (MenuNew), the finish panel's freeze (FinishMenu) and the rate prompt's
// collision counter (RateUs).
#include <gtest/gtest.h>

#include <string>

#include "city_fixture.h"
#include "engine/services/application_service.h"
#include "flow/menu_new.h"
#include "flow/rate_us.h"
#include "platform/runtime.h"

namespace dv::flow {
namespace {

using testing_city::City;

constexpr const char* kManager = "Genel";

TEST(MenuNewTest, TheLevelPanelFollowsThePlayMode) {
  struct Case {
    int startGO;
    bool shownBefore, shownAfter;
  };
  const Case cases[] = {
      {0, true, true},   {0, false, false},  // as the scene sets it
      {1, true, false},  {1, false, false},  // hidden
      {2, false, true},  {2, true, true},    // shown
      {3, false, false}, {3, true, true},    // as the scene sets it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.startGO) + (c.shownBefore ? " shown" : " hidden"));
    City city({{"StartGO", c.startGO}});
    city.at("DrivingUI/Levels").setActive(c.shownBefore);
    city.frames(1);
    EXPECT_EQ(city.at("DrivingUI/Levels").activeSelf(), c.shownAfter);
  }
}

// Both signals' state after each press: lamps on, button tint, ticking.
struct Signals {
  bool left, right;
};

void expectSignals(City& city, Signals s) {
  auto& menu = city.script<MenuNew>(kManager);
  auto check = [&](bool on, bool off, SceneObject lamps, UiImage image, SoundSource sound) {
    EXPECT_EQ(off, !on);
    EXPECT_EQ(lamps.activeSelf(), on);
    EXPECT_EQ(image.color(), on ? Color::grey() : Color::white());
    EXPECT_EQ(sound.isPlaying(), on);
  };
  check(s.left, menu.buton1Press, menu.SinyalSol, menu.resim1, menu.sinyalSes);
  check(s.right, menu.buton2Press, menu.SinyalSag, menu.resim2, menu.sinyalSes2);
}

// The driving screen binds no button to the menu's own signals (the car's equipment has the
// signals); their rule still holds for a caller, tinting the images it is given.
void giveSignalImages(City& city) {
  auto& menu = city.script<MenuNew>(kManager);
  menu.resim1 = city.at("DrivingUI/PauseButton").image();
  menu.resim2 = city.at("DrivingUI/MenuButton").image();
  menu.resim1.setColor(Color::white());
  menu.resim2.setColor(Color::white());
}

TEST(MenuNewTest, AtMostOneSignalIsOn) {
  City city;
  city.frames(1);
  giveSignalImages(city);
  expectSignals(city, {false, false});
  struct Step {
    const char* action;
    Signals after;
  };
  const Step steps[] = {
      {"SinyalSolON", {true, false}}, {"SinyalSolON", {false, false}},
      {"SinyalSagON", {false, true}}, {"SinyalSolON", {true, false}},
      {"SinyalSagON", {false, true}}, {"SinyalSagON", {false, false}},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    city.call(kManager, "MenuNew", steps[i].action);
    expectSignals(city, steps[i].after);
  }
}

// One driving screen serves every car: the signals switch the lamps of the car being driven.
TEST(MenuNewTest, TheSignalsSwitchTheDrivenCarsLamps) {
  struct Case {
    int whichCar;
    const char* lamps;  // the car whose lamps the signals switch
  };
  const Case cases[] = {{3, "Cars/test/PoliceCar4"},
                        {5, "Cars/test/PoliceCar6"},
                        {7, "Cars/test/PoliceCar1"}};  // no car chosen: the scene's lamps
  for (const Case& c : cases) {
    SCOPED_TRACE(c.whichCar);
    City city({{"whichCar", c.whichCar}});
    city.frames(1);
    city.call(kManager, "MenuNew", "SinyalSolON");
    EXPECT_TRUE(city.at(std::string(c.lamps) + "/Lights/SinyalSol").activeSelf());
    city.call(kManager, "MenuNew", "SinyalSagON");
    EXPECT_FALSE(city.at(std::string(c.lamps) + "/Lights/SinyalSol").activeSelf());
    EXPECT_TRUE(city.at(std::string(c.lamps) + "/Lights/SinyalSag").activeSelf());
  }
}

TEST(MenuNewTest, PauseAndResumeShareTheRunState) {
  City city;
  city.frames(1);
  city.call(kManager, "MenuNew", "Pause");
  EXPECT_TRUE(city.at("DrivingUI/MenuPanel").activeSelf());
  EXPECT_EQ(Time::scale(), 0);
  EXPECT_EQ(Audio::volume(), 0);
  city.call(kManager, "Genel", "Devam");  // the other manager's resume ends it as well
  EXPECT_EQ(Time::scale(), 1);
  city.call(kManager, "MenuNew", "Pause");
  city.call(kManager, "MenuNew", "Devam");
  EXPECT_FALSE(city.at("DrivingUI/MenuPanel").activeSelf());
  EXPECT_EQ(Time::scale(), 1);
  EXPECT_EQ(Audio::volume(), 1);
  EXPECT_TRUE(city.script<MenuNew>(kManager).click.isPlaying());
}

// Escape and P pause the run and, with the pause panel up, resume it.
TEST(MenuNewTest, EscapeAndPPauseAndResume) {
  for (const char* key : {"Escape", "P"}) {
    SCOPED_TRACE(key);
    City city;
    city.frames(1);
    auto tap = [&] {
      city.engine().dispatch([&] { city.engine().ui().keyDown(key); });
      city.engine().dispatch([&] { city.engine().ui().keyUp(key); });
    };
    tap();
    EXPECT_TRUE(city.at("DrivingUI/PausePanel").activeSelf());
    EXPECT_EQ(Time::scale(), 0);
    tap();
    EXPECT_FALSE(city.at("DrivingUI/PausePanel").activeSelf());
    EXPECT_EQ(Time::scale(), 1);
  }
}

TEST(MenuNewTest, RetryReloadsTheCityAndTheGarageForgetsThePlayMode) {
  struct Case {
    const char* action;
    const char* scene;
    int startGOAfter;
  };
  const Case cases[] = {{"Retry", "Oyun", 3}, {"Garage", "Garage", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    City city({{"StartGO", 3}});
    city.frames(1);
    city.call(kManager, "MenuNew", "Pause");
    city.call(kManager, "MenuNew", c.action);
    EXPECT_TRUE(city.at("DrivingUI/Loading").activeSelf());
    EXPECT_TRUE(city.script<MenuNew>(kManager).click.isPlaying());
    EXPECT_EQ(Time::scale(), 1);
    EXPECT_EQ(Audio::volume(), 1);
    EXPECT_EQ(settings().getInt("StartGO"), c.startGOAfter);
    city.frames(3);
    EXPECT_EQ(Scenes::activeName(), c.scene);
    // A fresh city: its loading overlay is hidden again.
    if (std::string(c.scene) == "Oyun") {
      EXPECT_FALSE(city.at("DrivingUI/Loading").activeSelf());
    }
  }
}

TEST(MenuNewTest, RateOpensTheGamesStorePage) {
  City city;
  city.frames(1);
  city.call(kManager, "MenuNew", "RateUs");
  EXPECT_EQ(city.engine().application().lastUrl(),
            "https://play.google.com/store/apps/details?id=com.devriye.police.patrol");
}

TEST(FinishMenuTest, FreezesFourGameSecondsAfterThePanelShows) {
  struct Case {
    const char* name;
    int pausedFrames;  // paused for this long right after the panel shows
  };
  const Case cases[] = {{"straight", 0}, {"paused first", 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    City city;
    city.frames(1);
    city.at("DrivingUI/FinishPanel").setActive(true);
    city.frames(1);  // the panel's script begins
    if (c.pausedFrames > 0) {
      city.call(kManager, "Genel", "Pause");
      city.frames(c.pausedFrames);
      city.call(kManager, "Genel", "Devam");
    }
    city.frames(238);
    EXPECT_EQ(Time::scale(), 1);
    city.frames(2);
    EXPECT_EQ(Time::scale(), 0);
    // Once only: resumed, the panel does not freeze the game again.
    city.call(kManager, "Genel", "Devam");
    city.frames(300);
    EXPECT_EQ(Time::scale(), 1);
  }
}

TEST(RateUsTest, ThePromptComesAtTheFirstAndEveryTwentyFifthCollision) {
  struct Case {
    const char* name;
    int stored;    // "RateUs" before the collision
    bool officer;  // the car hits the officer on foot, else anything else
    bool prompt;
    int storedAfter;
  };
  const Case cases[] = {
      {"first collision ever", 0, false, true, 1},
      {"the officer at the first", 0, true, false, 1},
      {"second", 1, false, false, 2},
      {"twenty-fifth wraps", 24, false, false, 0},
      {"twenty-sixth", 0, false, true, 1},
      {"counted back to zero", -1, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    City city({{"RateUs", c.stored}});
    city.frames(1);
    // Only the tag counts, so the fixture's objects stand in for the bodies hit.
    SceneObject other = city.at(c.officer ? "Officer" : "SpawnPoint");
    auto& rate = city.script<RateUs>("Cars/test/PoliceCar1");
    city.engine().dispatch([&] { rate.onHit(Hit{other, 1}); });
    EXPECT_EQ(city.at("DrivingUI/RatePrompt").activeSelf(), c.prompt);
    EXPECT_EQ(rate.car.isKinematic(), c.prompt);
    EXPECT_EQ(settings().getInt("RateUs"), c.storedAfter);
  }
}

// Every car has its own prompt counter; the answer frees the car being driven, whichever it is.
TEST(RateUsTest, TheAnswerClosesThePromptAndFreesTheCar) {
  for (int whichCar : {0, 4})
    for (const char* answer : {"DrivingUI/RatePrompt/Rate", "DrivingUI/RatePrompt/Continue"}) {
      SCOPED_TRACE(std::string(answer) + " car " + std::to_string(whichCar));
      City city({{"whichCar", whichCar}});
      city.frames(1);
      auto& rate = city.script<RateUs>("Cars/test/PoliceCar" + std::to_string(whichCar + 1));
      city.engine().dispatch([&] { rate.onHit(Hit{city.at("SpawnPoint"), 1}); });
      ASSERT_TRUE(city.at("DrivingUI/RatePrompt").activeInHierarchy());
      city.press(answer);
      EXPECT_FALSE(city.at("DrivingUI/RatePrompt").activeSelf());
      EXPECT_FALSE(rate.car.isKinematic());
    }
}

}  // namespace
}  // namespace dv::flow
