// The city generator: the same rules give the same city, the seed changes it, and broken rules
// are refused with the field that is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "city.h"
#include "world/route_mover.h"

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

// m from a road's centre line to the edge of what its traffic may sweep on the kerb side: a car
// parked at the kerb, as the street's parked cars and a player's car stand, begins beyond it.
constexpr double kLaneEdge = 5.6;
// m from a junction's centre to where a car may be parked, beyond the zebras.
constexpr double kParkingFromJunction = 25;

const Json& childNamed(const Json& parent, const std::string& name) {
  for (const Json& c : parent.at("children"))
    if (c.at("name") == name) return c;
  throw std::runtime_error("no child '" + name + "'");
}

const Json& boxCollider(const Json& o) {
  for (const Json& c : o.at("components"))
    if (c.at("type") == "BoxCollider") return c;
  throw std::runtime_error("no collider on '" + o.at("name").get<std::string>() + "'");
}

// The four corners, on the ground, of a box `across` wide and reaching from `back` to `front`
// along `forward` from `centre`.
std::vector<dv::Vec3> corners(dv::Vec3 centre, dv::Vec3 forward, double across, double back,
                              double front) {
  dv::Vec3 side{forward.z, 0, -forward.x};
  float half = static_cast<float>(across / 2);
  std::vector<dv::Vec3> out;
  for (double along : {back, front})
    for (float s : {-half, half}) out.push_back(centre + forward * float(along) + side * s);
  return out;
}

// How far a point lies from the centre line of road `line`, across it.
double fromLine(const std::vector<double>& lines, double v) {
  double best = 1e9;
  for (double l : lines) best = std::min(best, std::abs(v - l));
  return best;
}

struct ShippedCity {
  Rules rules = readRules(shippedRules());
  Json city, traffic;
  ShippedCity() {
    Random random(rules.json.at("seed").get<std::uint64_t>());
    city = buildCity(rules, random);
    addPedestrians(city, rules, random);
    traffic = buildTraffic(city, rules, random);
    addStreetLife(city, rules, random);
  }
  std::vector<const Json*> groups() const {
    std::vector<const Json*> all;
    for (const Json& g : traffic.at("children")) all.push_back(&g);
    for (const Json& g : childNamed(city, "EkTrafik").at("children")) all.push_back(&g);
    return all;
  }
};

// Each car driven twice round its loop by the traffic's own route rule, at the top speed a car
// may have: along a road, where cars may be parked, its body and braking zone keep off the
// kerb's strip.
TEST(CityGeneratorTest, TrafficKeepsToItsLanesClearOfTheKerbs) {
  ShippedCity c;
  const Grid& g = c.rules.grid;
  const float dt = 1.0f / 60, speed = 14;
  for (const Json* group : c.groups()) {
    const Json& car = group->at("children").at(0);
    SCOPED_TRACE(car.at("name").get<std::string>());
    std::vector<dv::Vec3> route;
    for (const Json& p : childNamed(*group, "Rota").at("children")) {
      const Json& at = p.at("position");
      route.push_back({at.at(0), at.at(1), at.at(2)});
    }
    const Json& body = boxCollider(car).at("size");
    const Json& zone = boxCollider(childNamed(car, "Fren")).at("size");
    double across = std::max(body.at(0).get<double>(), zone.at(0).get<double>());
    double back = -body.at(2).get<double>() / 2, front = zone.at(2).get<double>();
    dv::world::RoutePose pose{route[0], dv::lookRotation(route[1] - route[0])};
    int current = 1, laps = 0;
    double worst = 0;
    while (laps < 2) {
      int next = dv::world::followRoute(pose, route.data(), int(route.size()), current, speed,
                                        {1.5f, 3.5f}, dt);
      laps += next < current;
      current = next;
      dv::Vec3 p = pose.position;
      double toX = fromLine(g.xs, p.x), toZ = fromLine(g.zs, p.z);
      if (std::min(toX, toZ) > g.lane + 1) continue;  // on a corner
      bool alongZ = toX < toZ;
      for (dv::Vec3 k : corners(p, pose.rotation * dv::Vec3::forward(), across, back, front)) {
        double along = alongZ ? fromLine(g.zs, k.z) : fromLine(g.xs, k.x);
        if (along >= kParkingFromJunction)
          worst = std::max(worst, alongZ ? fromLine(g.xs, k.x) : fromLine(g.zs, k.z));
      }
    }
    EXPECT_LE(worst, kLaneEdge) << "m from the road's centre line";
  }
}

// The parked cars and the street furniture stand beyond every lane's kerb strip, so none of
// them is on a traffic lane or in a junction.
TEST(CityGeneratorTest, NothingStandsOnALaneOrInAJunction) {
  ShippedCity c;
  const Grid& g = c.rules.grid;
  const Json& life = childNamed(c.city, "SokakHayati");
  ASSERT_FALSE(life.at("children").empty());
  for (const Json& o : life.at("children")) {
    SCOPED_TRACE(o.at("name").get<std::string>());
    const Json& at = o.at("position");
    const Json& size = boxCollider(o).at("size");
    dv::Vec3 centre{at.at(0), 0, at.at(2)};
    dv::Vec3 forward = dv::Quat::euler({0, o.at("rotation").at(1).get<float>(), 0}) *
                       dv::Vec3::forward();
    double half = size.at(2).get<double>() / 2;
    for (dv::Vec3 k : corners(centre, forward, size.at(0), -half, half)) {
      EXPECT_GE(fromLine(g.xs, k.x), kLaneEdge);
      EXPECT_GE(fromLine(g.zs, k.z), kLaneEdge);
    }
  }
}

}  // namespace
}  // namespace citygen
