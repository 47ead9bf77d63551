// Garage: the first visit's coins, browsing and buying the six cars and the officers, the run
// modes, the level list on a returning chase, the store pages and the turntable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/application_service.h"
#include "flow/number_format.h"
#include "garage/character_select.h"
#include "garage/garage.h"
#include "garage_scene.h"
#include "platform/runtime.h"

namespace dv {
namespace {

using garage::Garage;
using testing_garage::FixtureScene;

// Fetches the script from the scene object "Garage" of the loaded scene. A test that loads the
// scene again must call this again, as APurchaseLastsToTheNextVisit does, and not go on with the
// earlier reference.
Garage& garageOf(FixtureScene& s) { return s.script<Garage>("Garage"); }

// Which of the six display cars are active, as "100000".
std::string carsShown(FixtureScene& s) {
  // One digit per car, in order from Car1, so comparing with "010000" checks at once that Car2 is
  // on display and that the other five are hidden.
  std::string shown;
  for (int i = 1; i <= 6; ++i)
    shown += s.active(("Showroom/Car" + std::to_string(i)).c_str()) ? '1' : '0';
  return shown;
}

TEST(GarageTest, FirstVisitGrantsCoinsOnceAndShowsThemGrouped) {
  struct Case {
    const char* name;
    testing_garage::Stored stored;
    int coin;
    const char* shown;
  };
  // The grant hangs on the 'ilkDefaCoin' mark and not on the balance: with the mark stored, a
  // balance of 0 stays 0, while an installation without it gets 1000.
  const Case cases[] = {
      {"fresh installation", {}, 1000, "1,000"},
      {"spent to nothing later", {{"ilkDefaCoin", 1}, {"coin", 0}}, 0, "0"},
      {"a large balance", {{"ilkDefaCoin", 1}, {"coin", 1234567}}, 1234567, "1,234,567"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureScene s(c.stored);
    EXPECT_EQ(s.key("coin"), c.coin);
    // The mark must be 1 after the visit in each case, or the next visit would grant the coins
    // again.
    EXPECT_EQ(s.key("ilkDefaCoin"), 1);
    EXPECT_EQ(s.text("Canvas/Coin"), c.shown);
    // The script keeps its own copy of the balance, which has to agree with the stored one.
    EXPECT_EQ(garageOf(s).coinScore, c.coin);
  }
}

TEST(GarageTest, BrowsingStepsThroughAllSixCarsAndStopsAtTheEnds) {
  struct Case {
    const char* name;
    int nexts, backs;
    int selected;
    const char* shown;
    const char* price;
  };
  // The index counts from 0, so five presses of Next reach the sixth car. With eight presses the
  // last three change nothing; with two Next and five Back the display goes 1, 2, 1, 0 and then
  // stays at 0 for the remaining three.
  const Case cases[] = {
      {"first car at start", 0, 0, 0, "100000", "0"},
      {"second car", 1, 0, 1, "010000", "10,000"},
      {"fourth car is cheaper", 3, 0, 3, "000100", "17,000"},
      {"last car", 5, 0, 5, "000001", "25,000"},
      {"Next stops at the last", 8, 0, 5, "000001", "25,000"},
      {"Back stops at the first", 2, 5, 0, "100000", "10,000"},  // car 1 keeps the last price
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureScene s;
    Garage& g = garageOf(s);
    for (int i = 0; i < c.nexts; ++i) s.press([&] { g.Next(); });
    for (int i = 0; i < c.backs; ++i) s.press([&] { g.Back(); });
    EXPECT_EQ(g.selectCar, c.selected);
    EXPECT_EQ(carsShown(s), c.shown);
    EXPECT_EQ(s.text("Canvas/Price"), c.price);
  }
}

TEST(GarageTest, OnlyAnOwnedCarBecomesTheRunsCar) {
  struct Case {
    const char* name;
    testing_garage::Stored stored;
    int nexts;
    int whichCar;
    bool locked;
  };
  // The number in a car's key is its index, so 'car2' belongs to the third car. In the fourth case
  // the visit opens at index 1, since that car is owned and chosen, and two presses lead to index
  // 3; that car has no mark, so the choice stays 1. In the first case index 4 was never bought, so
  // the visit opens at 0 and stores 0.
  const Case cases[] = {
      {"the free first car", {{"whichCar", 4}}, 0, 0, false},
      {"a car not bought keeps the choice", {{"whichCar", 0}}, 2, 0, true},
      {"a car bought earlier ('car2' marks index 2)", {{"car2", 1}}, 2, 2, false},
      {"the mark of another car does not count", {{"car1", 1}, {"whichCar", 1}}, 2, 1, true},
      {"the last car by 'car5'", {{"car5", 1}}, 5, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureScene s(c.stored);
    Garage& g = garageOf(s);
    for (int i = 0; i < c.nexts; ++i) s.press([&] { g.Next(); });
    EXPECT_EQ(s.key("whichCar"), c.whichCar);
    // The lock and the buy button appear together, and the four "Buton" buttons show exactly when
    // they do not.
    EXPECT_EQ(s.active("Canvas/Car/Locked"), c.locked);
    EXPECT_EQ(s.active("Canvas/Car/BuyButton"), c.locked);
    for (int b = 1; b <= 4; ++b)
      EXPECT_EQ(s.active(("Canvas/Car/Buton" + std::to_string(b)).c_str()), !c.locked);
  }
}

// Coming back from a run, the display starts at the car and officer the player drives; a stored
// choice that was never bought (not written by this game) starts at the first ones.
TEST(GarageTest, AReturningPlayerFindsHisCarAndOfficerOnDisplay) {
  struct Case {
    const char* name;
    testing_garage::Stored stored;
    const char* carsShown;
    int whichCar, whichCharacter;
  };
  // In the last case 4 and 2 are stored without 'car4' and 'character2', so both choices fall back
  // to 0, on display and in the stored keys.
  const Case cases[] = {
      {"fresh installation", {}, "100000", 0, 0},
      {"a bought car and officer",
       {{"car4", 1}, {"whichCar", 4}, {"character2", 1}, {"whichCharacter", 2}},
       "000010",
       4,
       2},
      {"choices never bought", {{"whichCar", 4}, {"whichCharacter", 2}}, "100000", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureScene s(c.stored);
    EXPECT_EQ(carsShown(s), c.carsShown);
    EXPECT_EQ(s.key("whichCar"), c.whichCar);
    EXPECT_EQ(s.key("whichCharacter"), c.whichCharacter);
    // The officer's index is held twice, as selectCharacter in Garage and as sayi in
    // CharacterSelect. Both must start at the same officer, or the arrows would show one and sell
    // another.
    EXPECT_EQ(garageOf(s).selectCharacter, c.whichCharacter);
    EXPECT_EQ(s.script<garage::CharacterSelect>("Garage").sayi, c.whichCharacter);
    EXPECT_FALSE(s.active("Canvas/Character/ChaLocked"));
  }
}

TEST(GarageTest, FeaturePanelsOfTheFirstThreeCarsFollowTheDisplay) {
  // Each pair is the number of Next presses and the expected state of Ozellik1 to Ozellik3, one
  // digit each. One press gives "010"; at index 4 none of the three may be left showing.
  const std::pair<int, const char*> cases[] = {{0, "100"}, {1, "010"}, {2, "001"}, {4, "000"}};
  for (auto [nexts, panels] : cases) {
    SCOPED_TRACE(nexts);
    FixtureScene s;
    Garage& g = garageOf(s);
    for (int i = 0; i < nexts; ++i) s.press([&] { g.Next(); });
    std::string shown;
    for (int i = 1; i <= 3; ++i)
      shown += s.active(("Canvas/Car/Ozellik" + std::to_string(i)).c_str()) ? '1' : '0';
    EXPECT_EQ(shown, panels);
  }
}

TEST(GarageTest, BuyingACarSpendsItsPriceMarksItAndMakesItTheChoice) {
  struct Case {
    const char* name;
    int coin;
    int nexts;
    testing_garage::Stored marks;
    int coinAfter;
    int mark;  // of "car3"
    int whichCar;
    bool notEnough;
  };
  // The car at index 3 costs 17,000, so 17000 coins leave 0 and 16999 are refused and left as they
  // were. Buying the owned car or the free first one changes no coins and raises no notice.
  const Case cases[] = {
      {"exactly the price", 17000, 3, {}, 0, 1, 3, false},
      {"one coin short", 16999, 3, {}, 16999, 0, 0, true},
      {"an owned car is not sold again", 50000, 3, {{"car3", 1}}, 50000, 1, 3, false},
      {"the first car is free and never sold", 500, 0, {}, 500, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The 'ilkDefaCoin' mark is stored too, so that the first visit's grant does not replace the
    // balance under test.
    FixtureScene s({{"ilkDefaCoin", 1}, {"coin", c.coin}});
    // These marks are written when the scene is already running, so the owned case passes only if
    // browsing reads them from the settings at each step and not once at the start.
    for (auto [key, value] : c.marks) settings().setInt(key, value);
    Garage& g = garageOf(s);
    for (int i = 0; i < c.nexts; ++i) s.press([&] { g.Next(); });
    s.press([&] { g.Buy(); });
    EXPECT_EQ(s.key("coin"), c.coinAfter);
    EXPECT_EQ(s.key("car3"), c.mark);
    EXPECT_EQ(s.key("whichCar"), c.whichCar);
    EXPECT_EQ(s.active("Canvas/NotEnough"), c.notEnough);
    // The expected label comes from groupedCoins, so this line checks that the label follows the
    // balance. The grouping itself is checked against literal strings in the first-visit test.
    EXPECT_EQ(s.text("Canvas/Coin"), flow::groupedCoins(c.coinAfter));
    // The first car counts as owned without a mark, hence the second half of the condition.
    bool owned = c.mark == 1 || c.nexts == 0;
    EXPECT_EQ(s.active("Canvas/Car/Locked"), !owned);
    EXPECT_EQ(s.active("Canvas/Car/Buton1"), owned);
    EXPECT_EQ(s.active("Canvas/Car/BuyButton"), !owned);
  }
}

TEST(GarageTest, APurchaseLastsToTheNextVisit) {
  FixtureScene s({{"ilkDefaCoin", 1}, {"coin", 30000}});
  Garage& g = garageOf(s);
  // One press shows the car at index 1, whose price of 10,000 takes the balance from 30000 to
  // 20000.
  s.press([&] { g.Next(); });
  s.press([&] { g.Buy(); });
  ASSERT_EQ(s.key("car1"), 1);
  ASSERT_TRUE(s.engine().loadScene("Garage"));
  s.engine().frame();
  // The scene has been loaded anew, so the script is looked up again; g belongs to the visit
  // before.
  Garage& again = garageOf(s);
  EXPECT_EQ(again.selectCar, 1);  // the visit opens on it
  // Stepping away and back makes the garage work out the lock again for index 1, so the checks
  // below cover browsing as well as opening.
  s.press([&] { again.Back(); });
  s.press([&] { again.Next(); });
  EXPECT_FALSE(s.active("Canvas/Car/Locked"));
  EXPECT_EQ(s.key("whichCar"), 1);
  // Still 20000: neither the new visit nor browsing over the owned car charges for it again.
  EXPECT_EQ(s.key("coin"), 20000);
}

TEST(GarageTest, TooFewCoinsShowTheNoticeAfreshWithAClick) {
  FixtureScene s({{"ilkDefaCoin", 1}, {"coin", 0}});
  Garage& g = garageOf(s);
  // Taken before the notice is first shown, so the same player can be watched through both presses
  // of Buy.
  AnimationPlayer notice = s.engine().world().findAny("Canvas/NotEnough").animation();
  s.press([&] { g.Next(); });
  s.press([&] { g.Buy(); });
  // Thirty frames are half a second at 60 frames a second, enough to bring the clip past the 0.4 s
  // checked next.
  s.engine().runFrames(30);
  ASSERT_GT(notice.clipTime(), 0.4f);
  s.press([&] { g.Buy(); });  // while the notice is still up: its animation starts over
  // Without a restart the clip would stand past 0.4 s here, so an exact 0 proves that the second
  // refusal began it again.
  EXPECT_EQ(notice.clipTime(), 0);
  EXPECT_TRUE(findObject("Sounds/Click").sound().isPlaying());
  // The purchase sound belongs to a sale that went through; a refusal must give only the click.
  EXPECT_FALSE(findObject("Sounds/Buy").sound().isPlaying());
  EXPECT_EQ(s.key("coin"), 0);
}

TEST(GarageTest, BuyingACharacterSpendsItsPriceAndMakesItTheChoice) {
  struct Case {
    const char* name;
    int coin;
    int rights;  // presses of the character arrows, from the first
    const char* mark;
    int coinAfter, markAfter, whichCharacter;
  };
  // Each of the officers bought here costs 5000: 25000 leaves 20000, 5000 leaves 0, and 4999 is
  // refused and left unchanged. The last case presses no arrow, so BuyCharacter meets the free
  // first officer and must not take the 5000 coins.
  const Case cases[] = {
      {"third character", 25000, 2, "character2", 20000, 1, 2},
      {"fourth character, exactly the price", 5000, 3, "character3", 0, 1, 3},
      {"too few coins", 4999, 1, "character1", 4999, 0, 0},
      {"the first character is free", 5000, 0, "character1", 5000, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureScene s({{"ilkDefaCoin", 1}, {"coin", c.coin}});
    Garage& g = garageOf(s);
    auto& select = s.script<garage::CharacterSelect>("Garage");
    for (int i = 0; i < c.rights; ++i)
      s.press([&] {
        // One arrow press has to move both scripts, since each keeps its own index of the officer.
        // Calling only one would leave the officer shown and the officer sold apart.
        select.GoRight();
        g.NextCharacter();
      });
    // No officer is owned yet, so any but the first is locked until the purchase below.
    EXPECT_EQ(s.active("Canvas/Character/ChaLocked"), c.rights > 0);
    s.press([&] { g.BuyCharacter(); });
    EXPECT_EQ(s.key("coin"), c.coinAfter);
    EXPECT_EQ(s.key(c.mark), c.markAfter);
    EXPECT_EQ(s.key("whichCharacter"), c.whichCharacter);
    // The notice is due only for a refusal: coins unchanged and not the free officer. With 4999
    // coins and one press both hold; with no press the second part is false.
    EXPECT_EQ(s.active("Canvas/NotEnough"), c.coinAfter == c.coin && c.rights > 0);
    bool owned = c.markAfter == 1 || c.rights == 0;
    EXPECT_EQ(s.active("Canvas/Character/ChaLocked"), !owned);
    EXPECT_EQ(s.active("Canvas/Character/ChaButon1"), owned);
    EXPECT_EQ(s.active("Canvas/Character/ChaBuyButon"), !owned);
  }
}

TEST(GarageTest, ModeActionsStoreTheModeAndLoadTheCityWhereTheyShould) {
  struct Case {
    const char* name;
    // A pointer to a member function lets each row name its action; it is called on the garage
    // with the .* operator below.
    void (Garage::*action)();
    int startGoAfter;
    bool loading;
    const char* sceneAfter;
  };
  // Each case starts from a stored mode of 2. The chase stores 3 but stays in the garage, where a
  // level is chosen first; the plain start loads the city with the mode untouched and without the
  // loading panel.
  const Case cases[] = {
      {"free drive", &Garage::StartFreeDrive, 1, true, "Oyun"},
      {"checkpoint run", &Garage::StartCheckpoint, 2, true, "Oyun"},
      {"chase: the level list loads the city", &Garage::StartChaseCar, 3, false, "Garage"},
      {"plain start keeps the mode", &Garage::BaslatOyunu, 2, false, "Oyun"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureScene s({{"StartGO", 2}});
    Garage& g = garageOf(s);
    s.press([&] { (g.*c.action)(); });
    EXPECT_EQ(s.key("StartGO"), c.startGoAfter);
    // Checked before more frames run, since the panel belongs to the garage and goes with it when
    // the city replaces it.
    EXPECT_EQ(s.active("Canvas/Loading"), c.loading);
    EXPECT_TRUE(findObject("Sounds/Click").sound().isPlaying());
    // The scene change is not expected at once; a few frames let it take place before the active
    // scene is read.
    s.engine().runFrames(3);
    EXPECT_EQ(Scenes::activeName(), c.sceneAfter);
  }
}

TEST(GarageTest, AReturningChaseOpensTheLevelListAtOnce) {
  for (int mode : {0, 1, 2, 3}) {
    SCOPED_TRACE(mode);
    FixtureScene s({{"StartGO", mode}});
    // Only mode 3 opens the list, and the four buttons below must then be hidden, as they are its
    // exact opposite.
    bool list = mode == 3;
    EXPECT_EQ(s.active("Canvas/Levels"), list);
    for (const char* button :
         {"Canvas/LevelsNext", "Canvas/LevelsMore", "Canvas/LevelsLeft", "Canvas/LevelsRight"})
      EXPECT_EQ(s.active(button), !list) << button;
  }
}

TEST(GarageTest, StorePagesOpenTheConfiguredLinksAndExitQuits) {
  FixtureScene s;
  Garage& g = garageOf(s);
  engine::ApplicationService& app = s.engine().application();
  s.press([&] { g.MoreGames(); });
  // The developer's name is percent-encoded, %20 for a space and %26 for an ampersand. A bare
  // ampersand would end the id and begin another query parameter.
  EXPECT_EQ(app.lastUrl(),
            "https://store.example.org/store/apps/developer?id=Devriye%20Games%20%26%20Co");
  s.press([&] { g.RateGame(); });
  EXPECT_EQ(app.lastUrl(), "https://store.example.org/store/apps/details?id=org.example.devriye");
  // Checked before ExitGame, so that the request to quit can only come from that action and not
  // from a store page.
  EXPECT_FALSE(app.quitRequested());
  s.press([&] { g.ExitGame(); });
  EXPECT_TRUE(app.quitRequested());
}

TEST(GarageTest, TheTurntableTurnsTheCarsFortyDegreesASecond) {
  FixtureScene s;
  // Sixty frames at 40 degrees a second make 40 degrees. The expected 320 is 360 - 40, so the turn
  // goes towards negative angles about y. Car4 is hidden at this point and must still have turned
  // as far as Car1.
  s.engine().runFrames(59);  // one second with the first frame
  for (const char* path : {"Showroom/Car1", "Showroom/Car4"})
    EXPECT_NEAR(s.engine().world().findAny(path).eulerAngles().y, 320, 0.01) << path;
}

}  // namespace
}  // namespace dv
