// Where the shift's calls happen on the shipped city: every call of every kind starts on a
// ground road inside the city, never in a building nor on the raised road, and is named after
// the street it is on; the same seed gives the same calls. The city names each road once.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/runtime/engine.h"
#include "flow/vocabulary.h"
#include "missions/callouts.h"
#include "platform/settings_store.h"
#include "platform/vehicle.h"
#include "world/street.h"

namespace dv::missions {
namespace {

constexpr int kCallsPerKind = 25;

// The road grid and the raised road, from the city's own rules.
struct Grid {
  std::vector<float> xs, zs;
  float halfWidth = 0, ground = 0;
  float deckX0 = 0, deckX1 = 0;  // the raised road's ramp and deck lie between these x

  Grid() {
    std::ifstream in(DV_SOURCE_DIR "/content/city_rules.json");
    auto rules = nlohmann::json::parse(in);
    xs = rules.at("roadsX").get<std::vector<float>>();
    zs = rules.at("roadsZ").get<std::vector<float>>();
    halfWidth = rules.at("roadWidth").get<float>() / 2;
    ground = rules.at("ground").get<float>();
    deckX0 = rules.at("raised").at("ramp").at(0).at(0);
    deckX1 = rules.at("raised").at("deck").at("x").at(1);
  }
};

struct Call {
  Vec3 place;
  int street;
  bool operator==(const Call& o) const {
    return distance(place, o.place) < 1e-3f && street == o.street;
  }
};

class CalloutPlacesTest : public ::testing::Test {
 protected:
  void open(std::uint64_t seed) {
    engine.reset();
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{
        .contentDir = DV_SOURCE_DIR "/content", .memoryStore = true, .seed = seed});
    settings().setInt(flow::keys::KontrollerFirst.name, 1);
    settings().setInt(flow::keys::StartGO.name, flow::startgo::FreeDrive);
    ASSERT_TRUE(engine->loadBuildList());
    ASSERT_TRUE(engine->loadScene("Oyun"));
    engine->frame();
  }
  Callouts& callouts() { return *findObject("Callouts").script<Callouts>(); }
  Call call(void (Callouts::*kind)()) {
    engine->dispatch([&] { (callouts().*kind)(); });
    engine->frame();
    return {callouts().place, callouts().street};
  }
  std::vector<Call> calls() {
    std::vector<Call> out;
    for (auto kind : {&Callouts::Speeder, &Callouts::Suspect, &Callouts::Accident})
      for (int i = 0; i < kCallsPerKind; ++i) out.push_back(call(kind));
    return out;
  }
  // The road the call is on, by its name's row, from the city's named streets.
  const world::Street* street(int row) {
    SceneObject list = findObject("City/Streets");
    for (std::size_t i = 0; i < list.childCount(); ++i)
      if (const auto* s = list.child(i).script<world::Street>(); s && s->ad == row) return s;
    return nullptr;
  }

  std::unique_ptr<engine::Engine> engine;
};

TEST_F(CalloutPlacesTest, EveryCallStartsOnAGroundRoadOfTheCityAndNamesIt) {
  const Grid grid;
  open(3);
  for (const Call& c : calls()) {
    SCOPED_TRACE(std::to_string(c.place.x) + ", " + std::to_string(c.place.z));
    EXPECT_NEAR(c.place.y, grid.ground, 0.5f);
    EXPECT_TRUE(c.place.x >= grid.xs.front() && c.place.x <= grid.xs.back());
    EXPECT_TRUE(c.place.z >= grid.zs.front() && c.place.z <= grid.zs.back());
    EXPECT_FALSE(c.place.x > grid.deckX0 && c.place.x < grid.deckX1 &&
                 std::fabs(c.place.y - grid.ground) > 0.5f)
        << "on the raised road";
    RayHit hit;
    // A hair off the centre: a junction's centre is where four ground tiles meet.
    ASSERT_TRUE(PhysicsQuery::raycast(c.place + Vec3{0.3f, 60, 0.3f}, {0, -1, 0}, 70, hit));
    EXPECT_NE(hit.object.tag(), flow::tags::Bina) << hit.object.path();
    EXPECT_LT(hit.point.y, grid.ground + 3) << hit.object.path();
    const world::Street* s = street(c.street);
    ASSERT_NE(s, nullptr) << c.street;
    EXPECT_LE(s->distanceTo(c.place), grid.halfWidth) << s->name(flow::Tongue::English);
  }
}

TEST_F(CalloutPlacesTest, TheSameSeedGivesTheSameCalls) {
  open(11);
  std::vector<Call> first = calls();
  open(11);
  EXPECT_EQ(calls(), first);
  open(12);
  EXPECT_NE(calls(), first);
}

TEST_F(CalloutPlacesTest, TheCityNamesEveryRoadOnceInBothLanguages) {
  const Grid grid;
  open(1);
  SceneObject list = findObject("City/Streets");
  ASSERT_EQ(list.childCount(), grid.xs.size() + grid.zs.size());
  std::set<int> rows;
  for (std::size_t i = 0; i < list.childCount(); ++i) {
    const auto* s = list.child(i).script<world::Street>();
    ASSERT_NE(s, nullptr);
    rows.insert(s->ad);
    EXPECT_FALSE(s->name(flow::Tongue::Turkish).empty()) << s->ad;
    EXPECT_FALSE(s->name(flow::Tongue::English).empty()) << s->ad;
  }
  EXPECT_EQ(rows.size(), list.childCount());
}

}  // namespace
}  // namespace dv::missions
