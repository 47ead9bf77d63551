// The traffic stop: recognising a car of the set, pulling it over in either language with a seeded
// draw, arresting the driver or letting the car go, and the pull-over with nobody to stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mission_test.h"
#include "missions/tutuklanma.h"
#include "missions/tutuklanma_genel.h"
#include "platform/settings_store.h"
#include "world/waypoints.h"

namespace dv::missions {
namespace {

constexpr Vec3 kInTheVolume{4, 0, 0};

class TrafficStopTest : public testing::MissionTest {
 protected:
  void start(int dilSec = 2, std::uint64_t seed = 1) {
    boot("traffic_stop", seed);
    settings().setInt("dilSec", dilSec);
    load("Oyun");
  }
  void driveIn(const char* car) {
    findObject(car).setPosition(kInTheVolume);
    engine->runFrames(2);
  }
  void driveOut(const char* car) {
    findObject(car).setPosition({40, 0, 40});
    engine->runFrames(2);
  }
  TutuklanmaGenel& stop() { return *findObject("TrafficStop").script<TutuklanmaGenel>(); }
  void act(void (TutuklanmaGenel::*action)()) { MissionTest::act("TrafficStop", action); }
  std::string text(const char* path) {
    return findObject("Canvas/ArrestMenu/" + std::string(path)).text().text();
  }
};

TEST_F(TrafficStopTest, FindsTheCarInUseByWhichCar) {
  start();
  EXPECT_EQ(stop().Car2, findObject("Cars/test/PoliceCar1"));
  EXPECT_TRUE(stop().script);
  EXPECT_TRUE(stop().Car.exists());
  // The stop knows the six cars of the garage; a seventh is nobody's.
  settings().setInt("whichCar", 6);
  ASSERT_TRUE(engine->loadScene("Oyun"));
  engine->frame();
  EXPECT_FALSE(stop().Car2);
  EXPECT_FALSE(stop().script);
}

TEST_F(TrafficStopTest, ACarOfTheSetIsTheCandidateUntilItLeaves) {
  start();
  driveIn("BotCars/BotAraba2/BotCar2");
  SceneObject button = findObject("Canvas/KenaraCek");
  ASSERT_TRUE(button);
  Tutuklanma& volume = *stop().script.get();
  EXPECT_EQ(volume.botAraba, findObject("BotCars/BotAraba2/BotCar2"));
  driveOut("BotCars/BotAraba2/BotCar2");
  EXPECT_FALSE(volume.botAraba);
  EXPECT_FALSE(findObject("Canvas/KenaraCek"));

  // A car whose name is not in the set is never a candidate.
  driveIn("BotCars/Stranger/Lorry");
  EXPECT_FALSE(volume.botAraba);
  EXPECT_FALSE(findObject("Canvas/KenaraCek"));
}

TEST_F(TrafficStopTest, PullOverDrawsADriverOfTheChosenLanguage) {
  struct Case {
    int dilSec;
    std::uint64_t seed;  // the engine's seed, which fixes the draw
    int sayi;
    const char* officer;
    const char* man;
    bool card;
    const char* isim;
  };
  const Case cases[] = {
      // The same draw gives different drivers in the two languages.
      {2, 20, 3, "Show your driving licence please.", "Sure officer", true, "Helen"},
      {1, 20, 3, "İyi yolculuklar, ehliyetinizi görebilir miyim lütfen?",
       "Benim babam holding sahibi. İşini kaybetmek istemezsin değil mi?", false, "-"},
      {2, 3, 9, "Hi, show your documents!", "Sure officer", true, "Charlotte"},
      {1, 3, 9, "İyi günler, ehliyetinizi görebilir miyim lütfen?", "Göremezsin!", false, "-"},
      {1, 1, 8, "İyi yolculuklar, ehliyetinizi görebilir miyim?", "Tabi ki buyrun", true,
       "Zeynep Güler"},
      {2, 8, 10, "Hello, I'm officer. Please show your driving licence.", "Get the f*** out!",
       false, "-"},
      // No language chosen: the number is drawn, the panel keeps its texts.
      {0, 1, 8, "-", "-", true, "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "dilSec " << c.dilSec << " seed " << c.seed);
    start(c.dilSec, c.seed);
    driveIn("BotCars/BotAraba2/BotCar2");
    act(&TutuklanmaGenel::KenaraCek);
    EXPECT_EQ(stop().sayi, c.sayi);
    EXPECT_EQ(text("Officer"), c.officer);
    EXPECT_EQ(text("Man"), c.man);
    EXPECT_EQ(static_cast<bool>(findObject("Canvas/ArrestMenu/Licence")), c.card);
    EXPECT_EQ(findObject("Canvas/ArrestMenu").findChild("Licence/Isim").text().text(), c.isim);
  }
  // A whole card: every value as the table writes it.
  start(2, 20);
  driveIn("BotCars/BotAraba2/BotCar2");
  act(&TutuklanmaGenel::KenaraCek);
  EXPECT_EQ(text("Licence/Memleket"), "Arizona");
  EXPECT_EQ(text("Licence/Yas"), "35");
  EXPECT_EQ(text("Licence/Gecerlilik"), "08.02.2021");
}

TEST_F(TrafficStopTest, ReleaseLetsTheCarDriveOnAndArrestRemovesIt) {
  start();
  const char* car = "BotCars/BotAraba2/BotCar2";
  SceneObject police = findObject("Cars/test/PoliceCar1");
  driveIn(car);
  act(&TutuklanmaGenel::KenaraCek);
  world::Waypoints& follower = *findObject(car).script<world::Waypoints>();
  EXPECT_FLOAT_EQ(follower.maxSpeed, 0);
  EXPECT_FLOAT_EQ(follower.speed, 0);
  EXPECT_TRUE(follower.tekerYeni);
  EXPECT_TRUE(findObject("Canvas/ArrestMenu"));
  EXPECT_TRUE(police.body().isKinematic());
  EXPECT_TRUE(findObject("TrafficStop").sound(2).isPlaying());

  act(&TutuklanmaGenel::SerbestBirak);
  EXPECT_FLOAT_EQ(follower.maxSpeed, 8);
  EXPECT_FALSE(follower.tekerYeni);
  EXPECT_FALSE(findObject("Canvas/ArrestMenu"));
  EXPECT_FALSE(police.body().isKinematic());
  EXPECT_TRUE(findObject("Canvas/KenaraCek"));  // the released car is still inside

  // The same car can be stopped again, and this time it is arrested.
  act(&TutuklanmaGenel::KenaraCek);
  EXPECT_TRUE(findObject("Canvas/ArrestMenu"));
  act(&TutuklanmaGenel::Arrest);
  EXPECT_FALSE(findObject("Canvas/ArrestMenu"));
  EXPECT_FALSE(findObject("Canvas/KenaraCek"));
  EXPECT_FALSE(police.body().isKinematic());
  EXPECT_FALSE(findObject(car));
  EXPECT_FALSE(settings().hasKey("coin"));  // a stop pays nothing

  // The arrested car is gone: the button does nothing.
  act(&TutuklanmaGenel::KenaraCek);
  EXPECT_FALSE(findObject("Canvas/ArrestMenu"));
  EXPECT_FALSE(stop().obje2);

  // Another car brings the button back.
  driveIn("BotCars/BotAraba7/BotCar6");
  EXPECT_TRUE(findObject("Canvas/KenaraCek"));
}

TEST_F(TrafficStopTest, PullOverWithNobodyToStopDoesNothing) {
  start();
  act(&TutuklanmaGenel::KenaraCek);
  EXPECT_FALSE(findObject("Canvas/ArrestMenu"));
  EXPECT_FALSE(findObject("Cars/test/PoliceCar1").body().isKinematic());
  EXPECT_FALSE(findObject("TrafficStop").sound(2).isPlaying());
  EXPECT_EQ(stop().sayi, 0);

  // A candidate destroyed while it was inside: still nobody to stop.
  driveIn("BotCars/BotAraba2/BotCar2");
  findObject("BotCars/BotAraba2/BotCar2").destroy();
  engine->frame();
  act(&TutuklanmaGenel::KenaraCek);
  EXPECT_FALSE(findObject("Canvas/ArrestMenu"));
}

}  // namespace
}  // namespace dv::missions
