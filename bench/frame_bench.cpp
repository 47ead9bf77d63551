// One engine frame of N moving objects, each with a small script and a kinematic body carrying a
// trigger box, beside a bare loop doing the same arithmetic over N plain structs. Counter x_bare
// is the frame's cost over the bare loop's, timed in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/physics_components.h"
#include "engine/runtime/engine.h"
#include "platform/runtime.h"

namespace dv::engine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kTurnRate = 1.5f;    // radians per second
constexpr float kSpacing = 4;        // metres between circle centres: no two boxes ever meet
constexpr float kFrame = 1.0f / 60;  // the headless frame length

// The arithmetic both loops do: one step along a unit circle.
Vec3 circleStep(Vec3 centre, float& angle, float dt) {
  angle += kTurnRate * dt;
  return centre + Vec3{std::cos(angle), 0, std::sin(angle)};
}

class Circler : public SceneScript {
 public:
  Vec3 centre;
  float angle = 0;
  void onFrame() override { object().setPosition(circleStep(centre, angle, Time::delta())); }
};

struct Plain {
  Vec3 centre;
  float angle = 0;
  Vec3 position;
};

// Circle centres on a square grid.
std::vector<Plain> plainMovers(std::int64_t n) {
  auto side = static_cast<std::int64_t>(std::ceil(std::sqrt(static_cast<double>(n))));
  std::vector<Plain> movers;
  for (std::int64_t i = 0; i < n; ++i) {
    Vec3 centre{kSpacing * static_cast<float>(i % side), 0,
                kSpacing * static_cast<float>(i / side)};
    movers.push_back({centre, 0.1f * static_cast<float>(i), centre});
  }
  return movers;
}

void buildScene(World& world, std::int64_t n) {
  for (const Plain& p : plainMovers(n)) {
    SceneObject o = world.create("Mover");
    o.setPosition(p.centre);
    world.addComponent(o, std::make_unique<BodyComponent>(1.0f, true));
    world.addComponent(o, std::make_unique<BoxCollider>(Vec3{1, 1, 1}, true));
    auto script = std::make_unique<Circler>();
    script->centre = p.centre;
    script->angle = p.angle;
    world.addScript(o, std::move(script), "Circler");
  }
  world.startScene();
}

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void bareFrame(std::vector<Plain>& movers, float dt) {
  for (Plain& p : movers) p.position = circleStep(p.centre, p.angle, dt);
  benchmark::ClobberMemory();
}

double bareSeconds(std::int64_t n, benchmark::IterationCount frames) {
  std::vector<Plain> movers = plainMovers(n);
  auto start = Clock::now();
  for (benchmark::IterationCount i = 0; i < frames; ++i) bareFrame(movers, kFrame);
  return secondsSince(start);
}

void EngineFrame(benchmark::State& state) {
  std::int64_t n = state.range(0);
  Engine engine({.memoryStore = true});
  buildScene(engine.world(), n);
  engine.frame();  // the first step places every body
  auto start = Clock::now();
  for (auto _ : state) engine.frame();
  double seconds = secondsSince(start);
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["x_bare"] = seconds / bareSeconds(n, state.iterations());
}

void BareLoop(benchmark::State& state) {
  std::vector<Plain> movers = plainMovers(state.range(0));
  for (auto _ : state) bareFrame(movers, kFrame);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(EngineFrame)->Name("Frame/engine")->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BareLoop)->Name("Frame/bare")->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
}  // namespace dv::engine
