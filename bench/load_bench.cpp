// Loading a generated scene of N static box colliders: parse and check (Content::prepare) beside
// the raw JSON parse of the same file in the same run (counter x_parse), and the longest of the
// first frames after the load (counter longest_frame_ms; the goal is 100 ms). And the shipped
// city's load piece by piece, as a window builds it: each stage's share of the whole load and the
// longest piece against a 60 Hz frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/content/content.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scene_load.h"

namespace dv::engine {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr float kPitch = 3;          // metres between neighbouring posts
constexpr int kFramesAfterLoad = 5;  // frames whose longest is reported
constexpr const char* kScene = "Big";

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A city-like grid of n objects: rows of 99 posts with a box collider each, under one parent a
// row.
std::string sceneText(std::int64_t n) {
  constexpr std::int64_t kPerRow = 99;
  std::int64_t rows = n / (kPerRow + 1);
  std::ostringstream s;
  s << "{\"objects\": [";
  for (std::int64_t row = 0; row < rows; ++row) {
    s << (row ? ",\n" : "\n") << "{\"name\": \"Row" << row << "\", \"children\": [";
    for (std::int64_t i = row * kPerRow; i < (row + 1) * kPerRow; ++i) {
      s << (i > row * kPerRow ? ",\n" : "\n") << "  {\"name\": \"Post" << i
        << "\", \"tag\": \"Obstacle\", \"position\": [" << kPitch * static_cast<float>(i % kPerRow)
        << ", 0, " << kPitch * static_cast<float>(row) << "], \"rotation\": [0, " << i % 90
        << ", 0], \"components\": [{\"type\": \"BoxCollider\", \"size\": [1, 2, 1], "
           "\"center\": [0, 1, 0]}]}";
    }
    s << "]}";
  }
  s << "\n]}\n";
  return s.str();
}

// A content folder in the system's temporary folder holding one generated scene.
class GeneratedContent {
 public:
  explicit GeneratedContent(std::int64_t n) {
    dir_ = (fs::temp_directory_path() / "devriye-load-XXXXXX").string();
    if (!mkdtemp(dir_.data())) return;
    fs::create_directories(fs::path(dir_) / "scenes");
    std::ofstream(fs::path(dir_) / "build.json") << "{\"scenes\": [{\"name\": \"" << kScene
                                                 << "\", \"file\": \"scenes/generated.json\"}]}\n";
    std::ofstream(scenePath()) << sceneText(n);
    ok_ = true;
  }
  ~GeneratedContent() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  bool ok() const { return ok_; }
  fs::path dir() const { return dir_; }
  fs::path scenePath() const { return fs::path(dir_) / "scenes" / "generated.json"; }

 private:
  std::string dir_;
  bool ok_ = false;
};

double rawParseSeconds(const fs::path& file) {
  auto start = Clock::now();
  std::ifstream in(file, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  nlohmann::json j = nlohmann::json::parse(buffer.str());
  benchmark::DoNotOptimize(j);
  return secondsSince(start);
}

// The fastest of several tries of each. The raw parses run first, then the prepares: each runs
// after its own kind, since what the one before left in the heap changes the next one's speed.
void Prepare(benchmark::State& state) {
  GeneratedContent content(state.range(0));
  if (!content.ok()) return state.SkipWithError("cannot make a temporary folder");
  Engine engine({.contentDir = content.dir(), .memoryStore = true});
  if (!engine.loadBuildList()) return state.SkipWithError("the build list did not load");
  double prepared = 1e9, raw = 1e9;
  for (auto _ : state) raw = std::min(raw, rawParseSeconds(content.scenePath()));
  for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
    auto start = Clock::now();
    ContentError error;
    auto doc = engine.content().prepare(kScene, error);
    prepared = std::min(prepared, secondsSince(start));
    if (!doc) return state.SkipWithError(error.text().c_str());
  }
  state.counters["x_parse"] = prepared / raw;
  state.counters["prepare_ms"] = 1e3 * prepared;
  state.counters["parse_ms"] = 1e3 * raw;
}

void LoadThenFrames(benchmark::State& state) {
  GeneratedContent content(state.range(0));
  if (!content.ok()) return state.SkipWithError("cannot make a temporary folder");
  double longest = 0, load = 0;
  for (auto _ : state) {
    Engine engine({.contentDir = content.dir(), .memoryStore = true});
    if (!engine.loadBuildList()) return state.SkipWithError("the build list did not load");
    auto start = Clock::now();
    if (!engine.loadScene(kScene)) return state.SkipWithError("the scene did not load");
    load = std::max(load, secondsSince(start));
    for (int i = 0; i < kFramesAfterLoad; ++i) {
      start = Clock::now();
      engine.frame();
      longest = std::max(longest, secondsSince(start));
    }
  }
  state.counters["load_ms"] = 1e3 * load;
  state.counters["longest_frame_ms"] = 1e3 * longest;
}

// From the garage to the city, one piece at a time; the garage is loaded again outside the timing.
void CitySteps(benchmark::State& state) {
  Engine engine({.contentDir = DV_SOURCE_DIR "/content", .memoryStore = true});
  if (!engine.loadBuildList()) return state.SkipWithError("no build list");
  constexpr int kStages = static_cast<int>(SceneLoad::Stage::Done);
  double stage[kStages] = {};
  double total = 0, longest = 0;
  int pieces = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine.loadScene("Garage");
    state.ResumeTiming();
    SceneLoad load(engine, "Oyun", {});
    for (bool more = true; more; ++pieces) {
      auto at = static_cast<int>(load.stage());
      auto start = Clock::now();
      more = load.step();
      double took = secondsSince(start);
      stage[at] += took;
      total += took;
      longest = std::max(longest, took);
    }
    if (load.failed()) return state.SkipWithError(load.error().c_str());
  }
  const char* names[kStages] = {"read",  "resolve", "teardown", "create",
                                "ready", "start",   "settle",   "tree"};
  for (int i = 0; i < kStages; ++i) state.counters[std::string("x_") + names[i]] = stage[i] / total;
  state.counters["longest_piece_x_frame"] = longest * 60;
  state.counters["pieces"] = static_cast<double>(pieces) / static_cast<double>(state.iterations());
}

BENCHMARK(Prepare)->Name("Load/prepare")->Arg(10000)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(Prepare)->Name("Load/prepare")->Arg(100000)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadThenFrames)
    ->Name("Load/frames")
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(CitySteps)->Name("Load/city_steps")->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dv::engine
