// Where the shipped missions stand: every checkpoint, finish point and criminal car of the city
// and of the ladder, and every start position of the ladder, lies on one of the city's roads; the
// checkpoint gates face the way the run goes.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/runtime/engine.h"
#include "missions/checkpoint.h"
#include "missions/checkpoint1.h"
#include "missions/mission_goal.h"
#include "missions/mission_table.h"
#include "missions/suclu_car.h"
#include "missions/suclu_waypoints.h"
#include "platform/settings_store.h"

namespace dv::missions {
namespace {

// The city's road centre lines and their half width, and the raised road's ramp and deck, from
// the city's own rules.
struct Roads {
  std::vector<float> xs, zs;
  float halfWidth = 0;
  struct Area {
    float x0, x1, z0, z1;
  };
  std::vector<Area> raised;

  Roads() {
    std::ifstream in(DV_SOURCE_DIR "/content/city_rules.json");
    auto rules = nlohmann::json::parse(in);
    xs = rules.at("roadsX").get<std::vector<float>>();
    zs = rules.at("roadsZ").get<std::vector<float>>();
    halfWidth = rules.at("roadWidth").get<float>() / 2;
    const auto& r = rules.at("raised");
    raised.push_back({r.at("ramp").at(0).at(0), r.at("ramp").at(1).at(2), r.at("rampZ").at(0),
                      r.at("rampZ").at(1)});
    const auto& deck = r.at("deck");
    raised.push_back(
        {deck.at("x").at(0), deck.at("x").at(1), deck.at("z").at(0), deck.at("z").at(1)});
  }
  static float nearest(const std::vector<float>& lines, float v) {
    float best = 1e9f;
    for (float line : lines) best = std::min(best, std::fabs(line - v));
    return best;
  }
  bool carries(Vec3 p) const {
    for (const Area& a : raised)
      if (p.x >= a.x0 && p.x <= a.x1 && p.z >= a.z0 && p.z <= a.z1) return true;
    return nearest(xs, p.x) <= halfWidth || nearest(zs, p.z) <= halfWidth;
  }
};

bool isMissionPlace(SceneObject o) {
  return o.script<Checkpoint>() || o.script<Checkpoint1>() || o.script<SucluWaypoints>() ||
         o.script<SucluCar>() || o.script<MissionFinish>();
}

TEST(MissionPlacesTest, EveryMissionStandsOnARoad) {
  const Roads roads;
  for (const char* scene : {"Oyun", "Gorev"}) {
    SCOPED_TRACE(scene);
    engine::Engine engine({.contentDir = DV_SOURCE_DIR "/content", .memoryStore = true});
    ASSERT_TRUE(engine.loadBuildList());
    ASSERT_TRUE(engine.loadScene(scene));
    int places = 0;
    engine.world().forEachObject([&](SceneObject o) {
      if (!isMissionPlace(o)) return;
      ++places;
      EXPECT_TRUE(roads.carries(o.position())) << o.path();
    });
    EXPECT_GT(places, 20);
  }
  for (const Mission& m : kMissions) {
    if (m.start) {
      EXPECT_TRUE(roads.carries(*m.start)) << m.name;
    }
  }
}

// Each level of the run leads away from the car's start, up its road, and every gate stands
// across the road the car comes along, facing it.
TEST(MissionPlacesTest, CheckpointGatesFaceTheWayTheRunGoes) {
  engine::Engine engine({.contentDir = DV_SOURCE_DIR "/content", .memoryStore = true});
  ASSERT_TRUE(engine.loadBuildList());
  ASSERT_TRUE(engine.loadScene("Oyun"));
  const Vec3 start = engine.world().findAny("Cars/test/PoliceCar1").position();
  SceneObject levels = engine.world().findAny("CheckpointRun/Levels");
  ASSERT_TRUE(levels);
  for (std::size_t l = 0; l < levels.childCount(); ++l) {
    SceneObject level = levels.child(l);
    SCOPED_TRACE(level.name());
    Vec3 from = start;
    for (std::size_t k = 0; k < level.childCount(); ++k) {
      SceneObject gate = level.child(k);
      Vec3 way = gate.position() - from;
      way.y = 0;
      EXPECT_GT(dot(gate.forward(), way.normalized()), 0.999f) << gate.name();
      from = gate.position();
    }
  }
}

}  // namespace
}  // namespace dv::missions
