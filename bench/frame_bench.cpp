// One engine frame of N objects, each with a small script and a trigger box, beside raw Bullet
// doing the same in the same run (same broadphase, same pair walk, the same arithmetic in a plain
// loop). Moving: kinematic bodies circling. Static: body-less solid boxes whose script runs but
// never moves them. Counter x_bullet is the engine frame's cost over raw Bullet set up as the
// engine sets it up (broadphase look-ahead, pool sizes), x_bullet_default over raw Bullet left at
// its defaults; the growth benchmark gives the log-log slope of the static frame's cost against N,
// the engine's and (raw_) raw Bullet's, whose every step walks all the objects of its world (the
// engine keeps body-less colliders in the broadphase only).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bench/raw_bullet.h"
#include "engine/physics/physics_components.h"
#include "engine/runtime/engine.h"
#include "platform/runtime.h"

namespace dv::engine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60;  // the headless frame length, seconds
constexpr int kSettleSteps = 120;    // frames before a still scene is measured

class Circler : public SceneScript {
 public:
  Vec3 centre;
  float angle = 0;
  void onFrame() override { object().setPosition(bench::circleStep(centre, angle, Time::delta())); }
};

// Does the circler's arithmetic and keeps the result, but never moves its object.
class Counter : public SceneScript {
 public:
  Vec3 centre;
  float angle = 0;
  Vec3 seen;
  void onFrame() override { seen = bench::circleStep(centre, angle, Time::delta()); }
};

template <class Script>
void buildScene(World& world, std::int64_t n, bool moving) {
  for (const bench::Plain& p : bench::plainMovers(n)) {
    SceneObject o = world.create(moving ? "Mover" : "Post");
    o.setPosition(p.centre);
    if (moving) world.addComponent(o, std::make_unique<BodyComponent>(1.0f, true));
    world.addComponent(o, std::make_unique<BoxCollider>(Vec3{1, 1, 1}, moving));
    auto script = std::make_unique<Script>();
    script->centre = p.centre;
    script->angle = p.angle;
    world.addScript(o, std::move(script), moving ? "Circler" : "Counter");
  }
  world.startScene();
}

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Nanoseconds a static frame took at each N, the engine's and raw Bullet's, for the growth
// benchmark that runs after them.
struct FrameNs {
  double engine = 0, raw = 0;
};
std::map<std::int64_t, FrameNs>& staticFrameNs() {
  static std::map<std::int64_t, FrameNs> ns;
  return ns;
}

// Engine and raw frames alternate, so that a busy machine slows both alike; the benchmark's own
// time is the engine's.
void measureFrames(benchmark::State& state, bool moving) {
  std::int64_t n = state.range(0);
  Engine engine({.memoryStore = true});
  if (moving)
    buildScene<Circler>(engine.world(), n, true);
  else
    buildScene<Counter>(engine.world(), n, false);
  bench::RawScene raw(n, moving, true), plain(n, moving, false);
  // Bullet spends the first hundred steps after objects come to rest rebalancing its tree; the
  // frames measured come after (a scene load does that work at once).
  int warmup = moving ? 1 : kSettleSteps;
  for (int i = 0; i < warmup; ++i) {
    engine.frame();
    raw.frame(kFrame);
    plain.frame(kFrame);
  }
  double engineSeconds = 0, rawSeconds = 0, plainSeconds = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    engine.frame();
    double frame = secondsSince(start);
    engineSeconds += frame;
    state.SetIterationTime(frame);
    start = Clock::now();
    raw.frame(kFrame);
    rawSeconds += secondsSince(start);
    start = Clock::now();
    plain.frame(kFrame);
    plainSeconds += secondsSince(start);
  }
  state.SetItemsProcessed(state.iterations() * n);
  auto frames = static_cast<double>(state.iterations());
  state.counters["x_bullet"] = engineSeconds / rawSeconds;
  state.counters["x_bullet_default"] = engineSeconds / plainSeconds;
  state.counters["ns_per_object"] = 1e9 * engineSeconds / frames / static_cast<double>(n);
  if (!moving) staticFrameNs()[n] = {1e9 * engineSeconds / frames, 1e9 * rawSeconds / frames};
}

void MovingFrame(benchmark::State& state) { measureFrames(state, true); }
void StaticFrame(benchmark::State& state) { measureFrames(state, false); }

double slope(std::int64_t n0, std::int64_t n1, double FrameNs::*of) {
  auto& ns = staticFrameNs();
  if (!ns.contains(n0) || !ns.contains(n1)) return 0;
  return std::log(ns[n1].*of / ns[n0].*of) /
         std::log(static_cast<double>(n1) / static_cast<double>(n0));
}

// Reads the static frames measured above: how the frame's cost grows with N.
void StaticGrowth(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(staticFrameNs().size());
  for (auto [from, to, name] : {std::tuple{100, 1000, "100_1k"},
                                {1000, 10000, "1k_10k"},
                                {10000, 100000, "10k_100k"},
                                {100, 100000, "100_100k"}}) {
    state.counters[std::string("slope_") + name] = slope(from, to, &FrameNs::engine);
    state.counters[std::string("raw_slope_") + name] = slope(from, to, &FrameNs::raw);
  }
}

// The largest scenes get a fixed number of frames, so the whole run stays short.
void sizes(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);
}

BENCHMARK(MovingFrame)->Name("Frame/moving")->Apply(sizes);
BENCHMARK(MovingFrame)
    ->Name("Frame/moving")
    ->Arg(100000)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StaticFrame)->Name("Frame/static")->Apply(sizes);
BENCHMARK(StaticFrame)
    ->Name("Frame/static")
    ->Arg(100000)
    ->Iterations(120)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StaticGrowth)->Name("Frame/static/growth")->Iterations(1);

}  // namespace
}  // namespace dv::engine
