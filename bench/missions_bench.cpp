// One frame of the shipped city during a checkpoint run (its level's checkpoints and arrows, the
// countdown) beside a frame of the same city in free drive, in the same run. Counter
// x_free_drive is the run's frame over the free drive's.
#include <benchmark/benchmark.h>

#include <chrono>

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

BENCHMARK(CheckpointRunFrame)->Name("Missions/frame/checkpoint_run")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dv::engine
