// Cold start of a play (the game loads the menu and runs one frame, then exits) beside a hello
// world linking the same libraries, each a fresh process, alternating in the same run. Counter
// x_hello is the play's wall time over the hello world's; faults are the play's minor page faults.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace dv::engine {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Run {
  double seconds = 0;
  long faults = 0;
  bool ok = false;
};

Run spawnAndWait(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  Run run;
  auto start = Clock::now();
  pid_t pid = 0;
  int status = 0;
  rusage usage{};
  if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0 &&
      wait4(pid, &status, 0, &usage) == pid) {
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.faults = usage.ru_minflt;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  posix_spawn_file_actions_destroy(&quiet);
  return run;
}

void ColdStart(benchmark::State& state) {
  std::string dir = (fs::temp_directory_path() / "devriye-start-XXXXXX").string();
  if (!mkdtemp(dir.data())) return state.SkipWithError("cannot make a temporary folder");
  std::string play = dir + "/start.play";
  std::ofstream(play) << "load Menu\nframes 1\n";
  double game = 0, hello = 0;
  long faults = 0;
  for (auto _ : state) {
    Run g = spawnAndWait({DV_DEVRIYE, "--headless", "--play", play, "--content",
                          DV_SOURCE_DIR "/content", "--data-dir", dir});
    Run h = spawnAndWait({DV_HELLO_EXE});
    if (!g.ok || !h.ok) {
      state.SkipWithError("a process failed");
      break;
    }
    game += g.seconds;
    hello += h.seconds;
    faults = g.faults;
  }
  state.counters["x_hello"] = hello > 0 ? game / hello : 0;
  state.counters["faults"] = static_cast<double>(faults);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

BENCHMARK(ColdStart)->Name("Start/play")->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dv::engine
