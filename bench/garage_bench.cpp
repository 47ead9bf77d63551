// The garage scene beside an empty scene of the same content, in the same run: the time from a
// cold process to the first frame (the game started with the scene, one frame, exit), and one
// frame with every garage script running. Counter x_empty is the garage's figure over the empty
// scene's.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "garage/velmar_color.h"
#include "platform/scene_object.h"

extern char** environ;

namespace dv::engine {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The shipped content with one more scene, "Empty", so both scenes load the same materials,
// models and prefabs.
struct TempContent {
  fs::path dir = fs::temp_directory_path() / ("devriye-garage-bench-" + std::to_string(getpid()));
  ~TempContent() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

const fs::path& benchContent() {
  static const TempContent content;
  static const fs::path& dir = [&]() -> const fs::path& {
    const fs::path& d = content.dir;
    fs::create_directories(d);
    const fs::path shipped = DV_SOURCE_DIR "/content";
    for (const char* part : {"scenes", "prefabs", "models", "materials.json", "config.json"})
      if (fs::exists(shipped / part) && !fs::exists(d / part))
        fs::create_directory_symlink(shipped / part, d / part);
    std::ofstream(d / "build.json")
        << R"({"scenes": [{"name": "Garage", "file": "scenes/garage.json"},
      {"name": "Oyun", "file": "empty.json"}, {"name": "Menu", "file": "empty.json"},
      {"name": "Empty", "file": "empty.json"}]})";
    std::ofstream(d / "empty.json") << R"({"objects": [{"name": "Nothing"}]})";
    std::ofstream(d / "one_frame.play") << "frames 1\n";
    return d;
  }();
  return dir;
}

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Starts the game on `scene`, runs one frame and waits for it to exit; seconds taken, or a
// negative figure when the game did not start or did not pass its play.
double coldStart(const std::string& scene) {
  const fs::path& dir = benchContent();
  std::vector<std::string> args = {DV_DEVRIYE,   "--headless",
                                   "--content",  dir.string(),
                                   "--data-dir", (dir / "data").string(),
                                   "--scene",    scene,
                                   "--play",     (dir / "one_frame.play").string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  double seconds = secondsSince(start);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

double coldStarts(const std::string& scene, benchmark::IterationCount n) {
  double total = 0;
  for (benchmark::IterationCount i = 0; i < n; ++i) total += coldStart(scene);
  return total;
}

void ColdStart(benchmark::State& state, const std::string& scene) {
  double total = 0;
  for (auto _ : state) {
    double seconds = coldStart(scene);
    if (seconds < 0) return state.SkipWithError("the game did not run its one frame");
    state.SetIterationTime(seconds);
    total += seconds;
  }
  if (scene != "Empty") state.counters["x_empty"] = total / coldStarts("Empty", state.iterations());
}

// An engine on the scene after its first frame, with the garage's camera glide started.
struct Running {
  explicit Running(const std::string& scene)
      : engine({.contentDir = benchContent(), .memoryStore = true}) {
    engine.loadBuildList();
    engine.loadScene(scene);
    engine.frame();
    if (auto* colour = engine.world().find("Garage").script<garage::VelmarColor>())
      colour->GarageHareket();
  }
  Engine engine;
};

double frames(const std::string& scene, benchmark::IterationCount n) {
  Running run(scene);
  auto start = Clock::now();
  for (benchmark::IterationCount i = 0; i < n; ++i) run.engine.frame();
  return secondsSince(start);
}

void OneFrame(benchmark::State& state, const std::string& scene) {
  Running run(scene);
  auto start = Clock::now();
  for (auto _ : state) run.engine.frame();
  double seconds = secondsSince(start);
  if (scene != "Empty") state.counters["x_empty"] = seconds / frames("Empty", state.iterations());
}

BENCHMARK_CAPTURE(ColdStart, garage, std::string("Garage"))
    ->Name("Garage/cold_start_to_first_frame/garage")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(ColdStart, empty, std::string("Empty"))
    ->Name("Garage/cold_start_to_first_frame/empty")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(OneFrame, garage, std::string("Garage"))->Name("Garage/frame/garage");
BENCHMARK_CAPTURE(OneFrame, empty, std::string("Empty"))->Name("Garage/frame/empty");

}  // namespace
}  // namespace dv::engine
