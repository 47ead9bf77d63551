// The shared vocabulary: paths of the police car rig and the traffic car set, the key table and
// the sound names.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/clips.h"
#include "engine/content/content.h"
#include "flow/vocabulary.h"

namespace dv::flow {
namespace {

// The lookup goes from a car's name to its full path, and a name that is not in the table gives
// nullopt rather than a made-up path.
TEST(VocabularyTest, TrafficCarPaths) {
  struct Case {
    const char* name;
    std::optional<std::string> path;
  };
  // The group's number cannot be worked out from the name by one rule: BotCar2 is in BotAraba2,
  // the truck takes BotAraba4, and from BotCar4 on the group is one higher than the car, up to
  // BotCar32 in BotAraba33.
  const Case cases[] = {
      {"BotCarTaxi", "BotCars/BotAraba1/BotCarTaxi"},
      {"BotCar2", "BotCars/BotAraba2/BotCar2"},
      {"BotCarTruck", "BotCars/BotAraba4/BotCarTruck"},
      {"BotCar4", "BotCars/BotAraba5/BotCar4"},
      {"BotCar6", "BotCars/BotAraba7/BotCar6"},
      {"BotCar9", "BotCars/BotAraba10/BotCar9"},
      {"BotCar32", "BotCars/BotAraba33/BotCar32"},
      {"BotCar5", std::nullopt},  // there is no car numbered 5
      {"BotCar1", std::nullopt},
      {"BotCar33", std::nullopt},
      {"botcar9", std::nullopt},  // names compare exactly
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(trafficCarPath(c.name), c.path) << c.name;

  // Sets drop duplicates, so a set as large as the table proves that no name and no group is used
  // twice. A repeated name would make the lookup by name ambiguous.
  std::set<std::string_view> names, groups;
  for (const auto& car : kTrafficCars) {
    names.insert(car.name);
    groups.insert(car.group);
  }
  EXPECT_EQ(names.size(), kTrafficCars.size());
  EXPECT_EQ(groups.size(), kTrafficCars.size());
  // The group numbers skip 6, matching the missing BotCar5, so 32 cars reach up to BotAraba33.
  // Closing the gap would shift the later paths.
  EXPECT_FALSE(groups.count("BotAraba6"));
}

// The stored index counts from 0 and the cars in the scene from 1, so index 2 gives PoliceCar3.
// The range sets the highest index accepted: 3 for FirstFour and 8 for AllNine.
TEST(VocabularyTest, ChosenCarPathsDependOnWhatTheReaderKnows) {
  struct Case {
    int whichCar;
    CarRange range;
    std::optional<std::string> path;
  };
  // Index 8 appears with both ranges: the same choice is a car to one reader and nothing to the
  // other. The values just past each end, 4, 9 and -1, must give nullopt and not the nearest car.
  const Case cases[] = {
      {0, CarRange::FirstFour, "Cars/test/PoliceCar1/InecegiYer"},
      {2, CarRange::FirstFour, "Cars/test/PoliceCar3/InecegiYer"},
      {3, CarRange::FirstFour, "Cars/test/PoliceCar4/InecegiYer"},
      {4, CarRange::FirstFour, std::nullopt},
      {8, CarRange::FirstFour, std::nullopt},
      {8, CarRange::AllNine, "Cars/test/PoliceCar9/InecegiYer"},
      {9, CarRange::AllNine, std::nullopt},
      {-1, CarRange::AllNine, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(chosenCarPartPath(c.whichCar, c.range, rig::InecegiYer), c.path) << c.whichCar;
  // This function takes the car's own number, not the index from 0: 7 gives PoliceCar7, where
  // index 7 would give PoliceCar8.
  EXPECT_EQ(policeCarPath(7), "Cars/test/PoliceCar7");
}

TEST(VocabularyTest, KeysAreDistinctAndOnlyTheTypedTextIsAString) {
  std::set<std::string_view> names;
  for (const auto& key : keys::all) {
    names.insert(key.name);
    // Comparing the two conditions checks both directions: tutorialTextKeyName must be a string,
    // and no other key may be.
    EXPECT_EQ(key.type == KeyType::String, key.name == "tutorialTextKeyName") << key.name;
    // The value of a missing key is given as text, so a number's is "0" and not the integer 0.
    EXPECT_EQ(key.missing(), key.type == KeyType::String ? "" : "0") << key.name;
  }
  EXPECT_EQ(names.size(), keys::all.size());
}

// Typed again from the game's own tables, so that a misspelt entry (a lost Turkish letter, a
// changed case, a swapped group) fails here rather than in a scene.
template <class List>
std::vector<std::string> asStrings(const List& list) {
  // Copies every entry into a string of its own, in the list's order, so that the result compares
  // directly with a typed vector and both print in full on a failure.
  return std::vector<std::string>(list.begin(), list.end());
}

// Whole vectors are compared, so the order and the number of entries count as well as the
// spelling. Adding, removing or moving an entry in the vocabulary needs the same change here.
TEST(VocabularyTest, EveryEntryIsSpelledAsTheGameSpellsIt) {
  std::vector<std::string> keyNames;
  // The key table holds records with a type beside the name, so the names are taken out by hand
  // instead of through asStrings.
  for (const auto& key : keys::all) keyNames.emplace_back(key.name);
  EXPECT_EQ(keyNames, (std::vector<std::string>{"StartGO",        "whichCar",
                                                "coin",           "ilkDefaCoin",
                                                "car1",           "car2",
                                                "car3",           "car4",
                                                "car5",           "character1",
                                                "character2",     "character3",
                                                "whichCharacter", "ArabaRenk",
                                                "ArabaCam",       "Spoiler",
                                                "Wheels",         "tutorialTextKeyName",
                                                "dilSec",         "KontrollerFirst",
                                                "Sesler",         "Musics",
                                                "RateUs",         "AdsOwn",
                                                "Checkpoint",     "LevelsYeni",
                                                "LevelSelect",    "LevelsNew",
                                                "LevelSec",       "Coins"}));
  EXPECT_EQ(asStrings(scenes::all),
            (std::vector<std::string>{"Garage", "Oyun", "OyunYedek", "Menu", "Gorev"}));
  EXPECT_EQ(
      asStrings(tags::all),
      (std::vector<std::string>{"Player", "Oyuncu", "BotCar", "Human", "TrafikDur", "TutuklananCar",
                                "Bina", "BotCarEnable", "SpawnPoint", "MainCamera"}));
  EXPECT_EQ(asStrings(names::all),
            (std::vector<std::string>{"BotCarTaxi", "Hud", "Level", "Finish"}));
  EXPECT_EQ(asStrings(clips::all),
            (std::vector<std::string>{"DireksiyonSol", "DireksiyonSolTers", "DireksiyonSag",
                                      "DireksiyonSagTers", "Bariyer", "BariyerTers"}));
  // These are paths below a car, without the car's own part: "InecegiYer" joined to the first car
  // gives "Cars/test/PoliceCar1/InecegiYer".
  EXPECT_EQ(asStrings(rig::all),
            (std::vector<std::string>{"InecegiYer", "Tutuklanma", "Lights/SinyalSol",
                                      "Lights/SinyalSag", "Lights/Dortluler", "Lights/isiklar",
                                      "Lights/SolFren", "Lights/SagFren", "Lights/ReverseSol",
                                      "Lights/ReverseSag", "Cameras/Camera2"}));
  EXPECT_EQ(policeCarPath(1), "Cars/test/PoliceCar1");
}

TEST(VocabularyTest, TheTrafficCarSetIsTheGamesTable) {
  // Each entry is the group and then the car, without the "BotCars/" that the lookup puts in
  // front.
  std::vector<std::string> typed = {
      "BotAraba1/BotCarTaxi", "BotAraba2/BotCar2",   "BotAraba3/BotCar3",   "BotAraba4/BotCarTruck",
      "BotAraba5/BotCar4",    "BotAraba7/BotCar6",   "BotAraba8/BotCar7",   "BotAraba9/BotCar8",
      "BotAraba10/BotCar9",   "BotAraba11/BotCar10", "BotAraba12/BotCar11", "BotAraba13/BotCar12",
      "BotAraba14/BotCar13",  "BotAraba15/BotCar14", "BotAraba16/BotCar15", "BotAraba17/BotCar16",
      "BotAraba18/BotCar17",  "BotAraba19/BotCar18", "BotAraba20/BotCar19", "BotAraba21/BotCar20",
      "BotAraba22/BotCar21",  "BotAraba23/BotCar22", "BotAraba24/BotCar23", "BotAraba25/BotCar24",
      "BotAraba26/BotCar25",  "BotAraba27/BotCar26", "BotAraba28/BotCar27", "BotAraba29/BotCar28",
      "BotAraba30/BotCar29",  "BotAraba31/BotCar30", "BotAraba32/BotCar31", "BotAraba33/BotCar32"};
  std::vector<std::string> set;
  for (const auto& car : kTrafficCars) {
    set.push_back(std::string(car.group) + "/" + std::string(car.name));
    // Each row is also looked up by its name, which must lead back to its own group; a lookup that
    // stopped at another row would fail here.
    EXPECT_EQ(trafficCarPath(car.name), "BotCars/" + set.back());
  }
  EXPECT_EQ(set, typed);
}

TEST(VocabularyTest, EverySceneNameIsInTheBuildList) {
  engine::Content content(DV_SOURCE_DIR "/content");
  // A true result ends the test at once, since the lookups below mean nothing without a loaded
  // list.
  ASSERT_FALSE(content.loadBuildList());
  // Index 0 is a good answer, the first scene of the list, so the check is for 0 or more and not
  // for a nonzero value.
  for (std::string_view scene : scenes::all)
    EXPECT_GE(content.buildList().indexOf(scene), 0) << scene;
}

// Drivable ends between the other two ranges: index 5 is the last one accepted and gives
// PoliceCar6, while 6 and -1 give nothing.
TEST(VocabularyTest, TheCitysReadersKnowAllSixCars) {
  EXPECT_EQ(chosenCarPath(5, CarRange::Drivable), "Cars/test/PoliceCar6");
  EXPECT_EQ(chosenCarPath(6, CarRange::Drivable), std::nullopt);
  EXPECT_EQ(chosenCarPath(-1, CarRange::Drivable), std::nullopt);
}

// The names and the engine's clips are checked from both sides: each name must be a known clip,
// and then the counts must agree, so a clip added to the engine without a name here fails the
// test.
TEST(VocabularyTest, EverySoundNameIsAClipTheEngineSynthesises) {
  for (std::string_view name : sounds::kAll) EXPECT_TRUE(engine::isKnownClip(name)) << name;
  EXPECT_EQ(std::size(sounds::kAll), engine::knownClips().size()) << "every clip has its name";
}

}  // namespace
}  // namespace dv::flow
