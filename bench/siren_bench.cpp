// Traffic making way for the siren: the shipped city's frame with both sirens on and the check
// running for every traffic car, beside the same frames with the check switched off, alternating
// in batches. x_without is the ratio (goal at most 1.1: a tenth of the city's frame).
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/runtime/engine.h"
#include "flow/vocabulary.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"
#include "vehicle/arac_genel.h"
#include "world/siren_yield.h"

namespace dv {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBatch = 20;  // frames each way before switching

void SirenYieldFrame(benchmark::State& state) {
  engine::Engine engine({.contentDir = DV_SOURCE_DIR "/content", .memoryStore = true});
  settings().setInt(flow::keys::KontrollerFirst.name, 1);
  if (!engine.loadBuildList() || !engine.loadScene("Oyun")) return state.SkipWithError("no city");
  auto* yield = findObject("BotCars").script<world::SirenYield>();
  auto* sirens = findObject("DrivingControls").script<vehicle::AracGenel>();
  if (!yield || !sirens) return state.SkipWithError("no siren yield in the city");
  engine.runSeconds(2);  // traffic round the start awake and under way
  engine.dispatch([&] {
    sirens->Siren1();
    sirens->Siren2();
  });
  double with = 0, without = 0;
  for (auto _ : state) {
    for (bool on : {true, false}) {
      yield->setEnabled(on);
      auto start = Clock::now();
      for (int f = 0; f < kBatch; ++f) engine.frame();
      (on ? with : without) += std::chrono::duration<double>(Clock::now() - start).count();
    }
  }
  state.counters["x_without"] = with / without;
}

BENCHMARK(SirenYieldFrame)->Name("City/siren_yield")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dv
