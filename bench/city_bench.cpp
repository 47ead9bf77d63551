// The shipped city: one frame with every script and physics (goal 1 ms), the window's gathering
// of its view, loading it from the garage (goal 0.3 s), and generating it from its rules. Counter
// x_goal is the time over its goal.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>

#include "city.h"
#include "engine/content/content.h"
#include "engine/render/gather.h"
#include "engine/runtime/engine.h"
#include "flow/vocabulary.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"

namespace dv {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameGoal = 0.001;  // s: a sixteenth of a 60 fps frame
constexpr double kLoadGoal = 0.3;     // s from the garage to the city

engine::Engine openContent() {
  return engine::Engine({.contentDir = DV_SOURCE_DIR "/content", .memoryStore = true});
}

// The first police car standing at the spawn point, the control scheme chosen on an earlier run
// (else time stands still for the choice).
void placePoliceCar() {
  SceneObject car = findObject("Cars/test").findChild("PoliceCar1");
  car.setActive(true);
  car.setPosition(findWithTag(flow::tags::SpawnPoint).position());
}

void CityFrame(benchmark::State& state) {
  engine::Engine engine = openContent();
  settings().setInt(flow::keys::KontrollerFirst.name, 1);
  if (!engine.loadBuildList() || !engine.loadScene("Oyun")) return state.SkipWithError("no city");
  placePoliceCar();
  engine.runSeconds(2);  // traffic round the start awake and under way
  auto start = Clock::now();
  for (auto _ : state) engine.frame();
  double perFrame = std::chrono::duration<double>(Clock::now() - start).count() /
                    static_cast<double>(state.iterations());
  state.counters["x_goal"] = perFrame / kFrameGoal;
}

// What the window does with the city before any GL call: the view from behind the police car
// gathered, culled and batched. x_frame is its share of a 60 fps frame.
void CityGather(benchmark::State& state) {
  engine::Engine engine = openContent();
  settings().setInt(flow::keys::KontrollerFirst.name, 1);
  if (!engine.loadBuildList() || !engine.loadScene("Oyun")) return state.SkipWithError("no city");
  placePoliceCar();
  engine.runSeconds(1);  // the driving camera behind the car
  engine::RenderStats stats;
  auto start = Clock::now();
  for (auto _ : state)
    benchmark::DoNotOptimize(gatherFrame(engine.world(), engine.content().looks(),
                                         engine.visuals(), {}, stats));
  double perFrame = std::chrono::duration<double>(Clock::now() - start).count() /
                    static_cast<double>(state.iterations());
  state.counters["x_frame"] = perFrame * 60;
  state.counters["parts_drawn"] = stats.meshesDrawn;
  state.counters["parts_culled"] = stats.meshesCulled;
}

void CityLoad(benchmark::State& state) {
  engine::Engine engine = openContent();
  if (!engine.loadBuildList()) return state.SkipWithError("no build list");
  double total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine.loadScene("Garage");
    state.ResumeTiming();
    auto start = Clock::now();
    engine.loadScene("Oyun");
    total += std::chrono::duration<double>(Clock::now() - start).count();
  }
  state.counters["x_goal"] = total / static_cast<double>(state.iterations()) / kLoadGoal;
}

void CityGenerate(benchmark::State& state) {
  std::ifstream in(DV_SOURCE_DIR "/content/city_rules.json");
  citygen::Rules rules = citygen::readRules(citygen::Json::parse(in));
  for (auto _ : state) {
    citygen::Random random(rules.json.at("seed").get<std::uint64_t>());
    citygen::Json city = citygen::buildCity(rules, random);
    citygen::addPedestrians(city, rules, random);
    citygen::Json traffic = citygen::buildTraffic(city, rules, random);
    citygen::addStreetLife(city, rules, random);
    benchmark::DoNotOptimize(city.dump().size() + traffic.dump().size());
  }
}

BENCHMARK(CityFrame)->Name("City/frame")->Unit(benchmark::kMicrosecond);
BENCHMARK(CityGather)->Name("City/gather")->Unit(benchmark::kMillisecond);
BENCHMARK(CityLoad)->Name("City/load_from_garage")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(CityGenerate)->Name("City/generate")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dv
