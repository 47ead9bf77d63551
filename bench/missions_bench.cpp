// One frame of the shipped city during a checkpoint run (its level's checkpoints and arrows, the
// countdown) beside a frame of the same city in free drive, in the same run; and the missions'
// levels generated from their rules beside the city generated from its own. Counters
// x_free_drive and x_city are the first over the second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>

#include "city.h"
#include "missions.h"

#include "engine/runtime/engine.h"
#include "platform/settings_store.h"

namespace dv::engine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFreeDrive = 1;
constexpr int kCheckpointRun = 2;
constexpr int kLongLevel = 5;  // 80 s: no time's up within a measurement

// The city after its first frame, in a play mode.
struct City {
  explicit City(int startGO)
      : engine({.contentDir = DV_SOURCE_DIR "/content", .memoryStore = true}) {
    // A first visit would wait, frozen, for the control choice.
    settings().setInt("KontrollerFirst", 1);
    settings().setInt("StartGO", startGO);
    settings().setInt("Checkpoint", kLongLevel);
    engine.loadBuildList();
    engine.loadScene("Oyun");
    engine.frame();
  }
  Engine engine;
};

double freeDriveFrames(benchmark::IterationCount n) {
  City city(kFreeDrive);
  auto start = Clock::now();
  for (benchmark::IterationCount i = 0; i < n; ++i) city.engine.frame();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void CheckpointRunFrame(benchmark::State& state) {
  double seconds = 0;
  {
    City city(kCheckpointRun);
    auto start = Clock::now();
    for (auto _ : state) city.engine.frame();
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
  }
  state.counters["x_free_drive"] = seconds / freeDriveFrames(state.iterations());
}

citygen::Json rulesFile(const char* file) {
  std::ifstream in(std::string(DV_SOURCE_DIR "/content/") + file);
  return citygen::Json::parse(in);
}

double cityGenerations(benchmark::IterationCount n, const citygen::Rules& rules) {
  auto start = Clock::now();
  for (benchmark::IterationCount i = 0; i < n; ++i) {
    citygen::Random random(rules.json.at("seed").get<std::uint64_t>());
    citygen::Json city = citygen::buildCity(rules, random);
    benchmark::DoNotOptimize(city.dump().size());
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void MissionsGenerate(benchmark::State& state) {
  citygen::Rules city = citygen::readRules(rulesFile("city_rules.json"));
  citygen::Json rules = rulesFile("mission_rules.json");
  auto start = Clock::now();
  for (auto _ : state) {
    citygen::Random random(rules.at("seed").get<std::uint64_t>());
    citygen::Json run = citygen::buildCheckpointLevels(city.grid, rules.at("checkpointRun"), random);
    citygen::Json levels = citygen::buildNumberedLevels(city.grid, rules.at("numberedLevels"));
    citygen::Json ladder = citygen::buildLadderMissions(city.grid, rules.at("ladder"));
    benchmark::DoNotOptimize(run.dump().size() + levels.dump().size() + ladder.dump().size());
  }
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  state.counters["x_city"] = seconds / cityGenerations(state.iterations(), city);
}

BENCHMARK(CheckpointRunFrame)->Name("Missions/frame/checkpoint_run")->Unit(benchmark::kMillisecond);
BENCHMARK(MissionsGenerate)->Name("Missions/generate")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dv::engine
