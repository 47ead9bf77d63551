// The shared route mover driving N scene objects round closed four-point routes, beside a bare
// loop doing the same arithmetic on plain structs. Counter x_bare is the mover's cost over the
// bare loop's, timed in the same run; items per second shows whether it grows linearly.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/runtime/engine.h"
#include "world/route_mover.h"

namespace dv::world {
namespace {

using Clock = std::chrono::steady_clock;

constexpr RouteConstants kCar{1.5f, 3.0f};
constexpr float kFrame = 1.0f / 60;  // s
constexpr float kSpeed = 12;         // m/s
constexpr float kSide = 40;          // m, the square each agent drives round
constexpr int kPoints = 4;

// Corner k (0 to 3) of an agent's square. Squares start 50 m apart, 100 to a row, which leaves 10
// m between neighbours: agent 205 starts at x = 250, z = 100.
Vec3 corner(std::int64_t agent, int k) {
  Vec3 origin{static_cast<float>(agent % 100) * 50, 0, static_cast<float>(agent / 100) * 50};
  const Vec3 offsets[kPoints] = {{0, 0, 0}, {0, 0, kSide}, {kSide, 0, kSide}, {kSide, 0, 0}};
  return origin + offsets[k];
}

struct Plain {
  RoutePose pose;
  int current = 0;
  Vec3 route[kPoints];
};

std::vector<Plain> plainAgents(std::int64_t n) {
  std::vector<Plain> agents(static_cast<std::size_t>(n));
  for (std::int64_t a = 0; a < n; ++a) {
    Plain& p = agents[static_cast<std::size_t>(a)];
    for (int k = 0; k < kPoints; ++k) p.route[k] = corner(a, k);
    p.pose = {p.route[0], Quat::identity()};
  }
  return agents;
}

// The returned index is stored and passed back on the next frame, so an agent's progress lives in
// `current`. The clobber makes the compiler treat the poses as read, so the work is not dropped.
void bareFrame(std::vector<Plain>& agents) {
  for (Plain& p : agents)
    p.current = followRoute(p.pose, p.route, kPoints, p.current, kSpeed, kCar, kFrame);
  benchmark::ClobberMemory();
}

// Route points are scene objects too, so an agent costs five: 10000 agents make 50000 objects.
struct Agent {
  SceneObject self;
  std::vector<SceneObject> route;
  int current = 0;
};

std::vector<Agent> sceneAgents(engine::World& world, std::int64_t n) {
  std::vector<Agent> agents;
  for (std::int64_t a = 0; a < n; ++a) {
    Agent agent{world.create("Agent"), {}, 0};
    for (int k = 0; k < kPoints; ++k) {
      SceneObject p = world.create("P");
      p.setPosition(corner(a, k));
      agent.route.push_back(p);
    }
    agent.self.setPosition(corner(a, 0));
    agents.push_back(std::move(agent));
  }
  world.startScene();
  return agents;
}

// Times the mover calls alone: the world is filled before the clock starts, and engine.frame() is
// not called.
void RouteMover(benchmark::State& state) {
  std::int64_t n = state.range(0);
  engine::Engine engine({.memoryStore = true});
  std::vector<Agent> agents = sceneAgents(engine.world(), n);
  auto start = Clock::now();
  for (auto _ : state)
    for (Agent& a : agents)
      a.current = followRoute(a.self, a.route, a.current, kSpeed, kCar, kFrame);
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::vector<Plain> plain = plainAgents(n);
  auto bareStart = Clock::now();
  // Runs as many frames as the measured loop did, so the ratio of total times is also the ratio
  // per frame: 3 s against 2 s gives 1.5.
  for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) bareFrame(plain);
  double bare = std::chrono::duration<double>(Clock::now() - bareStart).count();
  // An item is one agent moved for one frame: 500 iterations over 1000 agents count as 500000.
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["x_bare"] = seconds / bare;
}

// Reports the bare loop's own time. Its iteration count is chosen separately, so x_bare relies on
// the bare run inside RouteMover instead.
void RouteBare(benchmark::State& state) {
  std::vector<Plain> agents = plainAgents(state.range(0));
  for (auto _ : state) bareFrame(agents);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(RouteMover)->Name("Route/mover")->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(RouteBare)->Name("Route/bare")->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
}  // namespace dv::world
