// The city generator: the same rules give the same city, the seed changes it, and broken rules
// are refused with the field that is wrong.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "city.h"

namespace citygen {
namespace {

Json shippedRules() {
  std::ifstream in(DV_SOURCE_DIR "/content/city_rules.json");
  return Json::parse(in);
}

std::string generate(const Json& rulesJson) {
  Rules rules = readRules(rulesJson);
  Random random(rules.json.at("seed").get<std::uint64_t>());
  Json city = buildCity(rules, random);
  addPedestrians(city, rules, random);
  Json traffic = buildTraffic(city, rules, random);
  addStreetLife(city, rules, random);
  return city.dump() + traffic.dump();
}

TEST(CityGeneratorTest, TheSameRulesGiveTheSameCityAndTheSeedChangesIt) {
  Json rules = shippedRules();
  std::string first = generate(rules);
  EXPECT_EQ(generate(rules), first);
  rules["seed"] = rules["seed"].get<std::uint64_t>() + 1;
  EXPECT_NE(generate(rules), first);
}

TEST(CityGeneratorTest, BrokenRulesAreRefused) {
  struct Case {
    const char* field;
    Json value;
  };
  const Case cases[] = {
      {"roadsX", Json::array({20})},  // one road makes no block
      {"traffic", Json::array({{{"group", "BotAraba1"},
                                {"name", "BotCarTaxi"},
                                {"model", "no_such_model"},
                                {"loop", {0, 0, 1, 1}}}})},
      {"traffic", Json::array({{{"group", "BotAraba1"},
                                {"name", "BotCarTaxi"},
                                {"model", "traffic_taxi"},
                                {"loop", {40, 0, 1, 1}}}})},
      {"seed", "not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    Json rules = shippedRules();
    rules[c.field] = c.value;
    EXPECT_ANY_THROW(generate(rules));
  }
}

TEST(CityGeneratorTest, LanesKeepTheBlockOnTheRight) {
  Grid g;
  g.xs = {0, 100};
  g.zs = {0, 100};
  std::vector<Vec> loop = laneLoop(g, 0, 0, 1, 1);
  ASSERT_EQ(loop.size(), 8u);
  // Up the west side in the lane east of the road's centre, then east along the north side in
  // the lane south of its centre: a right-hand driver with the block on the right.
  EXPECT_DOUBLE_EQ(loop[0].x, 4);
  EXPECT_LT(loop[0].z, loop[1].z);
  EXPECT_DOUBLE_EQ(loop[3].z, 96);
  EXPECT_LT(loop[2].x, loop[3].x);
}

}  // namespace
}  // namespace citygen
