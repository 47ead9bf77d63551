// One physics step of a city block grid with the police car driving through it, beside the same
// step with the car parked out of the world. Counter added_ms is what the car adds to a step,
// both timed in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/physics/physics_components.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/vehicle_component.h"
#include "engine/runtime/engine.h"

namespace dv::engine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBlocks = 30;          // a kBlocks x kBlocks grid of buildings
constexpr float kBlockPitch = 40;    // metres from one building to the next
constexpr float kTile = 100;         // metres: side of a ground tile
constexpr float kStep = 1.0f / 60;   // the fixed physics step, seconds
constexpr int kStepsPerRound = 120;  // steps timed each way per iteration

void buildCity(World& world) {
  float extent = kBlocks * kBlockPitch;
  for (float x = 0; x < extent; x += kTile)
    for (float z = -kTile; z < extent; z += kTile) {
      SceneObject tile = world.create("Tile");
      tile.setPosition({x, -0.5f, z});
      world.addComponent(tile, std::make_unique<BoxCollider>(Vec3{kTile, 1, kTile}));
    }
  for (int i = 0; i < kBlocks; ++i)
    for (int j = 0; j < kBlocks; ++j) {
      SceneObject b = world.create("Bina");
      b.setPosition({i * kBlockPitch + 20, 8, j * kBlockPitch + 20});
      world.addComponent(b, std::make_unique<BoxCollider>(Vec3{24, 16, 24}));
    }
}

// The shipped car's layout: a two-box chassis above its centre of mass and four wheels.
SceneObject buildCar(World& world) {
  SceneObject car = world.create("PoliceCar");
  car.setPosition({0, 0.45f, 0});
  world.addComponent(car, std::make_unique<BodyComponent>(1400.0f));
  world.addComponent(
      car, std::make_unique<BoxCollider>(Vec3{1.8f, 0.7f, 4.5f}, false, Vec3{0, 0.45f, 0}));
  world.addComponent(
      car, std::make_unique<BoxCollider>(Vec3{1.6f, 0.55f, 2.3f}, false, Vec3{0, 1.07f, -0.2f}));
  auto vehicle = std::make_unique<VehicleComponent>();
  const Vec3 wheels[] = {
      {-0.8f, -0.05f, 1.35f}, {0.8f, -0.05f, 1.35f}, {-0.8f, -0.05f, -1.3f}, {0.8f, -0.05f, -1.3f}};
  for (Vec3 at : wheels) {
    SceneObject w = world.create("Wheel", car);
    w.setLocalPosition(at);
    vehicle->wheels.push_back(w);
  }
  vehicle->input = {.throttle = 0.6f};
  world.addComponent(car, std::move(vehicle));
  return car;
}

double timeSteps(PhysicsWorld& physics) {
  auto start = Clock::now();
  for (int i = 0; i < kStepsPerRound; ++i) physics.step(kStep);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void CityStep(benchmark::State& state) {
  Engine engine({.memoryStore = true});
  buildCity(engine.world());
  SceneObject car = buildCar(engine.world());
  engine.world().startScene();
  engine.physics().step(kStep);  // the first step places every body
  double without = 0, with = 0;
  for (auto _ : state) {
    car.setPosition({0, 0.45f, 0});
    car.setActive(true);
    with += timeSteps(engine.physics());
    car.setActive(false);
    without += timeSteps(engine.physics());
  }
  double steps = static_cast<double>(state.iterations()) * kStepsPerRound;
  state.counters["step_ms"] = without / steps * 1e3;
  state.counters["with_car_ms"] = with / steps * 1e3;
  state.counters["added_ms"] = (with - without) / steps * 1e3;
  state.counters["x_without"] = with / without;
}

BENCHMARK(CityStep)->Name("Physics/city_step_with_car")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dv::engine
