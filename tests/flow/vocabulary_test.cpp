// The shared vocabulary: paths of the police car rig and the traffic car set, the key table and
// the sound names.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "engine/audio/clips.h"
#include "flow/vocabulary.h"

namespace dv::flow {
namespace {

TEST(VocabularyTest, TrafficCarPaths) {
  struct Case {
    const char* name;
    std::optional<std::string> path;
  };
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

  std::set<std::string_view> names, groups;
  for (const auto& car : kTrafficCars) {
    names.insert(car.name);
    groups.insert(car.group);
  }
  EXPECT_EQ(names.size(), kTrafficCars.size());
  EXPECT_EQ(groups.size(), kTrafficCars.size());
  EXPECT_FALSE(groups.count("BotAraba6"));
}

TEST(VocabularyTest, ChosenCarPathsDependOnWhatTheReaderKnows) {
  struct Case {
    int whichCar;
    CarRange range;
    std::optional<std::string> path;
  };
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
  EXPECT_EQ(policeCarPath(7), "Cars/test/PoliceCar7");
}

TEST(VocabularyTest, KeysAreDistinctAndOnlyTheTypedTextIsAString) {
  std::set<std::string_view> names;
  for (const auto& key : keys::all) {
    names.insert(key.name);
    EXPECT_EQ(key.type == KeyType::String, key.name == "tutorialTextKeyName") << key.name;
    EXPECT_EQ(key.missing(), key.type == KeyType::String ? "" : "0") << key.name;
  }
  EXPECT_EQ(names.size(), keys::all.size());
}

TEST(VocabularyTest, EverySoundNameIsAClipTheEngineSynthesises) {
  for (std::string_view name : sounds::kAll) EXPECT_TRUE(engine::isKnownClip(name)) << name;
  EXPECT_EQ(std::size(sounds::kAll), engine::knownClips().size()) << "every clip has its name";
}

}  // namespace
}  // namespace dv::flow
