// Dense traffic: the shipped city's frame with its traffic list widened to N cars and a wake
// volume over the whole city, so every car is awake and driving. The growth row gives the
// log-log slope of the frame's cost against N (goal at most 1.05 from 128 to 512) and the cost
// of 512 cars over its goal of 1 ms (x_goal_512).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>

#include "city.h"
#include "engine/runtime/engine.h"
#include "flow/vocabulary.h"
#include "output.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"

namespace dv {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using citygen::Json;

constexpr double kGoal512 = 0.001;  // s a frame with 512 cars
constexpr float kWakeSeconds = 4;   // the volume's first jump, the groups awake, cars under way
const fs::path kContent = fs::path(DV_SOURCE_DIR) / "content";

// The rules with N traffic entries: the shipped ones first, then cars round every block in turn.
Json widenedRules(int n) {
  std::ifstream in(kContent / "city_rules.json");
  Json rules = Json::parse(in);
  rules["activationVolume"] = {6000, 10, 6000};
  const Json shipped = rules["traffic"];
  int blocksX = static_cast<int>(rules["roadsX"].size()) - 1;
  int blocksZ = static_cast<int>(rules["roadsZ"].size()) - 1;
  Json wide = Json::array();
  for (int k = 0; k < n; ++k) {
    Json entry = shipped[static_cast<std::size_t>(k) % shipped.size()];
    if (k >= static_cast<int>(shipped.size())) {
      entry["group"] = "BotArabaX" + std::to_string(k);
      entry["name"] = "BotCarX" + std::to_string(k);
      entry["loop"] = {k % blocksX, (k / blocksX) % blocksZ, 1, 1};
    }
    wide.push_back(entry);
  }
  rules["traffic"] = wide;
  return rules;
}

// A content folder of links to the shipped one, with the city generated from the widened rules.
fs::path widenedContent(int n) {
  fs::path dir = fs::temp_directory_path() / ("devriye_traffic_" + std::to_string(n));
  fs::remove_all(dir);
  fs::create_directories(dir / "generated");
  for (const auto& e : fs::directory_iterator(kContent))
    if (e.path().filename() != "generated") fs::create_symlink(e.path(), dir / e.path().filename());
  for (const auto& e : fs::directory_iterator(kContent / "generated"))
    fs::create_symlink(e.path(), dir / "generated" / e.path().filename());
  citygen::Rules rules = citygen::readRules(widenedRules(n));
  citygen::Random random(rules.json.at("seed").get<std::uint64_t>());
  Json city = citygen::buildCity(rules, random);
  citygen::addPedestrians(city, rules, random);
  Json traffic = citygen::buildTraffic(city, rules, random);
  for (const char* name : {"city.json", "bot_cars.json"}) fs::remove(dir / "generated" / name);
  citygen::writeAtomically(dir / "generated" / "city.json", city);
  citygen::writeAtomically(dir / "generated" / "bot_cars.json", traffic);
  return dir;
}

std::map<std::int64_t, double>& frameSeconds() {
  static std::map<std::int64_t, double> seconds;
  return seconds;
}

void DenseTraffic(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  fs::path dir = widenedContent(n);
  {
    engine::Engine engine({.contentDir = dir, .memoryStore = true});
    settings().setInt(flow::keys::KontrollerFirst.name, 1);
    if (!engine.loadBuildList() || !engine.loadScene("Oyun"))
      return state.SkipWithError("no widened city");
    SceneObject car = findObject("Cars/test").findChild("PoliceCar1");
    car.setActive(true);
    car.setPosition(findWithTag(flow::tags::SpawnPoint).position());
    engine.runSeconds(kWakeSeconds);
    auto start = Clock::now();
    for (auto _ : state) engine.frame();
    double perFrame = std::chrono::duration<double>(Clock::now() - start).count() /
                      static_cast<double>(state.iterations());
    frameSeconds()[n] = perFrame;
    SceneObject groups = findObject("BotCars");
    int awake = 0;
    for (std::size_t k = 0; k < groups.childCount(); ++k) awake += groups.child(k).activeSelf();
    state.counters["groups_awake"] = awake;
  }
  fs::remove_all(dir);
}

double slope(std::int64_t n0, std::int64_t n1) {
  auto& s = frameSeconds();
  if (!s.contains(n0) || !s.contains(n1)) return 0;
  return std::log(s[n1] / s[n0]) / std::log(static_cast<double>(n1) / static_cast<double>(n0));
}

void DenseGrowth(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(frameSeconds().size());
  state.counters["slope_32_128"] = slope(32, 128);
  state.counters["slope_128_512"] = slope(128, 512);
  state.counters["x_goal_512"] = frameSeconds().contains(512) ? frameSeconds()[512] / kGoal512 : 0;
}

BENCHMARK(DenseTraffic)
    ->Name("City/traffic")
    ->ArgName("cars")
    ->Arg(32)
    ->Arg(128)
    ->Arg(512)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(DenseGrowth)->Name("City/traffic/growth")->Iterations(1);

}  // namespace
}  // namespace dv
