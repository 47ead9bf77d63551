// Frames on this machine's OpenGL (software GL under Xvfb) at 1280 x 720: the showcase view (3D
// and UI), a synthetic city of N meshes (boxes, cylinders and cars) with the sun's shadows on
// or off, and the shipped city by day and by night. Each is timed beside frames that only clear and
// swap, in the same run: counter x_clear is a frame's cost over a clear-and-swap frame's; fps,
// draw_calls and gather_ms (the CPU's part before GL) are the scene's own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/window/scene_view.h"
#include "engine/content/content.h"
#include "engine/core/world.h"
#include "engine/gpu/gl_renderer.h"
#include "engine/render/visual_components.h"
#include "engine/render/visual_system.h"
#include "engine/window/window.h"
#include "flow/vocabulary.h"
#include "platform/input.h"
#include "platform/runtime.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"

namespace dv::engine {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1280, kHeight = 720;  // pixels
constexpr float kBlock = 14;                 // metres between city meshes
constexpr int kWarmFrames = 10;
const std::filesystem::path kContent = std::filesystem::path(DV_SOURCE_DIR) / "content";

// The display, context and target every benchmark draws into; null without a display.
struct Gl {
  std::unique_ptr<Window> window;
  std::unique_ptr<OffscreenTarget> target;
  std::unique_ptr<GlRenderer> renderer;
  std::string why;
  Gl() {
    window = Window::open({.offscreen = true, .width = kWidth, .height = kHeight}, why);
    if (!window) return;
    window->setVsync(false);
    target = std::make_unique<OffscreenTarget>(kWidth, kHeight);
    target->bind();
    renderer = std::make_unique<GlRenderer>();
  }
  void finish() {
    finishFrame();
    window->swap();
  }
};

Gl& gl() {
  static Gl instance;
  return instance;
}

double clearSeconds(benchmark::IterationCount frames) {
  auto start = Clock::now();
  for (benchmark::IterationCount i = 0; i < frames; ++i) {
    gl().renderer->clearOnly(kWidth, kHeight);
    gl().finish();
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void report(benchmark::State& state, double seconds, int drawCalls) {
  auto frames = static_cast<double>(state.iterations());
  state.counters["fps"] = frames / seconds;
  state.counters["x_clear"] = seconds / clearSeconds(state.iterations());
  state.counters["draw_calls"] = drawCalls;
}

void add(World& world, SceneObject o, std::unique_ptr<Component> c) {
  world.addComponent(o, std::move(c));
}

std::unique_ptr<MeshComponent> mesh(const char* shape, Vec3 size, const char* material) {
  auto m = std::make_unique<MeshComponent>();
  m->shape = shape;
  m->size = size;
  m->material = material;
  return m;
}

// N meshes on a grid: mostly buildings, every fifth a lamp post, every tenth a police car.
void buildCity(Engine& engine, std::int64_t n, bool shadows) {
  World& world = engine.world();
  auto side = static_cast<std::int64_t>(std::ceil(std::sqrt(static_cast<double>(n))));
  const char* materials[] = {"ShowcaseSand", "ShowcaseSlate", "ShowcaseCream", "Concrete"};
  for (std::int64_t i = 0; i < n; ++i) {
    SceneObject o = world.create("Mesh");
    float x = kBlock * static_cast<float>(i % side - side / 2);
    float z = kBlock * static_cast<float>(i / side);
    float h = 6 + static_cast<float>((i * 7) % 5) * 4;
    if (i % 10 == 0) {
      o.setPosition({x, 0, z});
      auto car = std::make_unique<MeshComponent>();
      car->model = "police_car_1";
      add(world, o, std::move(car));
    } else if (i % 5 == 0) {
      o.setPosition({x, 2.5f, z});
      add(world, o, mesh("cylinder", {0.2f, 5, 0.2f}, "ShowcasePole"));
    } else {
      o.setPosition({x, h / 2, z});
      add(world, o, mesh("box", {9, h, 9}, materials[i % 4]));
    }
  }
  SceneObject ground = world.create("Ground");
  add(world, ground, mesh("plane", {kBlock * side, 0, kBlock * side * 2}, "Asphalt"));
  SceneObject camera = world.create("Camera");
  camera.setPosition({0, 30, -40});
  camera.setRotation(Quat::euler({25, 0, 0}));
  add(world, camera, std::make_unique<CameraComponent>());
  SceneObject sun = world.create("Sun");
  sun.setRotation(Quat::euler({50, 30, 0}));
  auto light = std::make_unique<LightComponent>();
  light->lightKind = "sun";
  light->shadows = shadows;
  add(world, sun, std::move(light));
  auto env = std::make_unique<EnvironmentComponent>();
  env->fog = true;
  add(world, world.create("Environment"), std::move(env));
  world.startScene();
}

// The driver builds its shader variants in the first frames; steady frames are measured.
template <class Frame>
void warmUp(Frame&& frame) {
  for (int i = 0; i < kWarmFrames; ++i) frame();
}

// Steady frames of the engine's scene through the window's own view: its frame rate, its ratio to
// clear-and-swap and its draw calls.
void measureView(benchmark::State& state, Engine& engine, frontend::SceneView& view) {
  auto frame = [&] {
    engine.frame();
    view.draw(engine, kWidth, kHeight, 1.0f / 60, nullptr);
    gl().finish();
  };
  warmUp(frame);
  auto start = Clock::now();
  for (auto _ : state) frame();
  report(state, std::chrono::duration<double>(Clock::now() - start).count(),
         view.stats().drawCalls);
}

void CityView(benchmark::State& state) {
  if (!gl().window) return state.SkipWithError(("no display: " + gl().why).c_str());
  Engine engine({.contentDir = kContent, .memoryStore = true});
  if (!engine.loadBuildList()) return state.SkipWithError("the content does not load");
  bool shadows = state.range(1) != 0;
  buildCity(engine, state.range(0), shadows);
  RenderStats stats;
  double gathering = 0;
  auto frame = [&] {
    auto gatherStart = Clock::now();
    FrameView view = gatherFrame(engine.world(), engine.content().looks(), engine.visuals(),
                                 {.width = kWidth,
                                  .height = kHeight,
                                  .shadows = shadows,
                                  .shadowTexels = gl().renderer->shadowMapTexels()},
                                 stats);
    gathering += std::chrono::duration<double>(Clock::now() - gatherStart).count();
    gl().renderer->draw(view, stats);
    gl().finish();
  };
  warmUp(frame);
  gathering = 0;
  auto start = Clock::now();
  for (auto _ : state) frame();
  report(state, std::chrono::duration<double>(Clock::now() - start).count(), stats.drawCalls);
  // The share of the frame spent gathering the scene on the CPU.
  state.counters["gather_ms"] = gathering * 1000 / static_cast<double>(state.iterations());
}

void ShowcaseView(benchmark::State& state) {
  if (!gl().window) return state.SkipWithError(("no display: " + gl().why).c_str());
  Engine engine({.contentDir = kContent, .memoryStore = true});
  if (!engine.loadBuildList() || !engine.loadScene("Showcase"))
    return state.SkipWithError("the showcase does not load");
  frontend::SceneView view;
  measureView(state, engine, view);
}

// The shipped city from the driving camera, HUD and all, the first police car driving off from
// the spawn point: its steady frames, shadows on or off.
struct RealCity {
  Engine engine{{.contentDir = kContent, .memoryStore = true}};
  frontend::SceneView view;
  bool open(bool shadows) {
    settings().setInt(flow::keys::KontrollerFirst.name, 1);
    if (!engine.loadBuildList() || !engine.loadScene("Oyun")) return false;
    SceneObject car = findObject("Cars/test").findChild("PoliceCar1");
    car.setActive(true);
    car.setPosition(findWithTag(flow::tags::SpawnPoint).position());
    Screen::setShadows(shadows);
    engine.runSeconds(1);
    Input::set("throttle", 0.5f);
    return true;
  }
  double frame() {
    auto start = Clock::now();
    engine.frame();
    view.draw(engine, kWidth, kHeight, 1.0f / 60, nullptr);
    gl().finish();
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
};

constexpr double kDriveSeconds = 20;
constexpr double kLongestFrameGoal = 0.033;  // s

void RealCityView(benchmark::State& state) {
  if (!gl().window) return state.SkipWithError(("no display: " + gl().why).c_str());
  RealCity city;
  if (!city.open(state.range(0) != 0)) return state.SkipWithError("the city does not load");
  warmUp([&] { city.frame(); });
  double seconds = 0;
  for (auto _ : state) seconds += city.frame();
  report(state, seconds, city.view.stats().drawCalls);
  Input::set("throttle", 0);
}

// Twenty seconds of the drive, frame after frame: the longest frame and its share of 33 ms, and
// how many frames took longer than that.
void RealCityDrive(benchmark::State& state) {
  if (!gl().window) return state.SkipWithError(("no display: " + gl().why).c_str());
  for (auto _ : state) {
    RealCity city;
    if (!city.open(true)) return state.SkipWithError("the city does not load");
    warmUp([&] { city.frame(); });
    double longest = 0, total = 0;
    int frames = 0, over = 0;
    for (; frames < kDriveSeconds * 60; ++frames) {
      double f = city.frame();
      longest = std::max(longest, f);
      total += f;
      over += f > kLongestFrameGoal;
    }
    state.counters["longest_ms"] = longest * 1000;
    state.counters["frames_over_goal"] = over;
    state.counters["x_goal"] = longest / kLongestFrameGoal;
    state.counters["fps"] = frames / total;
    Input::set("throttle", 0);
  }
}

// The shipped city from the driving camera, HUD included, as a free drive begins: by day or by
// night (the stored time of day: 0 day, 2 night), at the highest image quality or the lowest (no
// anti-aliasing, glow or soft shadows).
void ShippedCity(benchmark::State& state) {
  if (!gl().window) return state.SkipWithError(("no display: " + gl().why).c_str());
  Engine engine({.contentDir = kContent, .memoryStore = true});
  engine.store().setInt("KontrollerFirst", 1);
  engine.store().setInt("Zaman", static_cast<int>(state.range(0)));
  if (!engine.loadBuildList() || !engine.loadScene("Oyun"))
    return state.SkipWithError("the city does not load");
  engine.runFrames(60);  // the car settles and the traffic near it wakes
  frontend::SceneView view;
  view.quality = QualityGovernor(static_cast<ImageQuality>(state.range(1)));
  measureView(state, engine, view);
}

void ClearAndSwap(benchmark::State& state) {
  if (!gl().window) return state.SkipWithError(("no display: " + gl().why).c_str());
  auto start = Clock::now();
  for (auto _ : state) {
    gl().renderer->clearOnly(kWidth, kHeight);
    gl().finish();
  }
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  state.counters["fps"] = static_cast<double>(state.iterations()) / seconds;
}

BENCHMARK(ClearAndSwap)->Name("Render/clearAndSwap")->Unit(benchmark::kMillisecond);
BENCHMARK(ShowcaseView)->Name("Render/showcase")->Unit(benchmark::kMillisecond);
BENCHMARK(CityView)
    ->Name("Render/city")
    ->ArgNames({"meshes", "shadows"})
    ->Args({2000, 1})
    ->Args({2000, 0})
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(RealCityView)
    ->Name("Render/real_city")
    ->ArgName("shadows")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(RealCityDrive)->Name("Render/real_city/drive")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(ShippedCity)
    ->Name("Render/shippedCity")
    ->ArgNames({"time", "quality"})
    ->Args({0, 2})
    ->Args({2, 2})
    ->Args({0, 0})
    ->Args({2, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dv::engine
