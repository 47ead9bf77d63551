// The settings store's writes and reads; counter x_memory is each call's cost over the same call
// on MemorySettingsStore, timed in the same run. Commit/frame/N: a frame of N writes committed as
// one transaction, as the engine does at a frame's end; x_each is its cost over committing each of
// the N writes alone, timed alternately in the same run (the benchmark's own time holds both);
// us_frame is a frame's commit in microseconds.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"

namespace dv::engine {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Play writes a few dozen keys over and over, so every call hits a key that exists.
std::vector<std::string> keys() {
  std::vector<std::string> names;
  for (int i = 0; i < 64; ++i) names.push_back("score.district" + std::to_string(i));
  return names;
}

void fill(SettingsStore& store, const std::vector<std::string>& names) {
  for (const std::string& name : names) store.setInt(name, 0);
}

void setInt(SettingsStore& store, const std::string& key, std::int64_t i) {
  store.setInt(key, static_cast<int>(i));
}

void getInt(SettingsStore& store, const std::string& key, std::int64_t) {
  benchmark::DoNotOptimize(store.getInt(key));
}

using Call = void (*)(SettingsStore&, const std::string&, std::int64_t);

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double baselineSeconds(Call call, benchmark::IterationCount iterations) {
  MemorySettingsStore store;
  std::vector<std::string> names = keys();
  fill(store, names);
  auto start = Clock::now();
  for (benchmark::IterationCount i = 0; i < iterations; ++i)
    call(store, names[i % names.size()], i);
  return secondsSince(start);
}

void measure(benchmark::State& state, SettingsStore& store, Call call) {
  std::vector<std::string> names = keys();
  fill(store, names);
  std::int64_t i = 0;
  auto start = Clock::now();
  for (auto _ : state) {
    call(store, names[i % names.size()], i);
    ++i;
  }
  double seconds = secondsSince(start);
  state.counters["x_memory"] = seconds / baselineSeconds(call, state.iterations());
}

template <Call call>
void onMemory(benchmark::State& state) {
  MemorySettingsStore store;
  measure(state, store, call);
}

// The store's folder lives in the system's temporary folder for the benchmark only.
template <Call call>
void onSqlite(benchmark::State& state) {
  std::string dir = (fs::temp_directory_path() / "devriye-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) return state.SkipWithError("cannot make a temporary folder");
  {
    SqliteSettingsStore store(dir);
    if (store.persistent()) {
      measure(state, store, call);
    } else {
      state.SkipWithError("the store fell back to memory");
    }
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// Writes of frame `frame` to the first `writes` keys, committed together or one by one.
double frameSeconds(SqliteSettingsStore& store, const std::vector<std::string>& names, int writes,
                    std::int64_t frame, bool each) {
  auto start = Clock::now();
  for (int w = 0; w < writes; ++w) {
    store.setInt(names[w], static_cast<int>(frame));
    if (each) store.commit();
  }
  store.commit();
  return secondsSince(start);
}

void commitFrame(benchmark::State& state) {
  auto writes = static_cast<int>(state.range(0));
  std::string dir = (fs::temp_directory_path() / "devriye-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) return state.SkipWithError("cannot make a temporary folder");
  {
    SqliteSettingsStore store(dir);
    std::vector<std::string> names = keys();
    fill(store, names);
    store.commit();
    double together = 0, each = 0;
    std::int64_t frame = 0;
    for (auto _ : state) {
      // Each side goes first every other time, so that neither finds the caches warmer.
      bool eachFirst = frame % 4 == 2;
      if (eachFirst) each += frameSeconds(store, names, writes, ++frame, true);
      together += frameSeconds(store, names, writes, ++frame, false);
      if (!eachFirst) each += frameSeconds(store, names, writes, ++frame, true);
      // As at a scene load: the log's checkpoint and its disk sync fall on neither side.
      if (frame % 256 == 0) store.checkpoint();
    }
    state.counters["x_each"] = together / each;
    state.counters["us_frame"] = together * 2e6 / static_cast<double>(frame);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

BENCHMARK(onMemory<setInt>)->Name("SetInt/memory");
BENCHMARK(onSqlite<setInt>)->Name("SetInt/sqlite");
BENCHMARK(onMemory<getInt>)->Name("GetInt/memory");
BENCHMARK(onSqlite<getInt>)->Name("GetInt/sqlite");
BENCHMARK(commitFrame)->Name("Commit/frame")->Arg(1)->Arg(4)->Arg(16);

}  // namespace
}  // namespace dv::engine
