// Frames on this machine's OpenGL (software GL under Xvfb) at 1280 x 720: the showcase view (3D
// and UI), a synthetic city of N meshes (boxes, cylinders and cars) with the sun's shadows on
// or off, and the shipped city from the driving camera by day and by night, and its HUD's share.
// Each is timed beside frames that only clear and swap, in the same run: counter x_clear is a
// frame's cost over a clear-and-swap frame's; fps, draw_calls and gather_ms (the CPU's part before
// GL) are the scene's own; the shipped city's rows add the main thread's share.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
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

// The shipped city from the driving camera, the first police car driving off from the spawn
// point: by day or by night (the stored time of day: 0 day, 2 night), at an image quality (2 the
// highest, 0 no anti-aliasing, glow or soft shadows), the sun's shadows on or off; the HUD drawn
// over it.
struct RealCity {
  Engine engine{{.contentDir = kContent, .memoryStore = true}};
  frontend::SceneView view;
  double mainCpu = 0, step = 0, gather = 0, submit = 0, ui = 0;  // seconds, summed over the frames

  bool open(int timeOfDay, int quality, bool shadows) {
    engine.store().setInt(flow::keys::KontrollerFirst.name, 1);
    engine.store().setInt(flow::keys::Zaman.name, timeOfDay);
    if (!engine.loadBuildList() || !engine.loadScene("Oyun")) return false;
    SceneObject car = findObject("Cars/test").findChild("PoliceCar1");
    car.setActive(true);
    car.setPosition(findWithTag(flow::tags::SpawnPoint).position());
    Screen::setShadows(shadows);
    view.quality = QualityGovernor(static_cast<ImageQuality>(quality));
    engine.runSeconds(1);
    Input::set("throttle", 0.5f);
    return true;
  }
  ~RealCity() { Input::set("throttle", 0); }

  // A frame's wall-clock seconds.
  double frame() {
    auto start = Clock::now();
    double cpu = threadSeconds();
    engine.frame();
    step += std::chrono::duration<double>(Clock::now() - start).count();
    view.draw(engine, kWidth, kHeight, 1.0f / 60, nullptr);
    gl().finish();
    mainCpu += threadSeconds() - cpu;
    gather += view.costs().gather;
    submit += view.costs().submit;
    ui += view.costs().ui;
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
  void resetCosts() { mainCpu = step = gather = submit = ui = 0; }

  // The main thread's own share of the frames, in milliseconds a frame: all its work (the engine's
  // step, the gather, the GL driver's part on that thread, the UI), then the step, the gather, the
  // 3D view's hand-over to GL (what the driver does at once) and the UI alone.
  void count(benchmark::State& state, double frames) const {
    state.counters["main_cpu_ms"] = mainCpu * 1000 / frames;
    state.counters["step_ms"] = step * 1000 / frames;
    state.counters["gather_ms"] = gather * 1000 / frames;
    state.counters["submit_ms"] = submit * 1000 / frames;
    state.counters["ui_ms"] = ui * 1000 / frames;
  }

  static double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }
};

void RealCityView(benchmark::State& state) {
  if (!gl().window) return state.SkipWithError(("no display: " + gl().why).c_str());
  RealCity city;
  if (!city.open(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                 state.range(2) != 0))
    return state.SkipWithError("the city does not load");
  warmUp([&] { city.frame(); });
  city.resetCosts();
  double seconds = 0;
  for (auto _ : state) seconds += city.frame();
  report(state, seconds, city.view.stats().drawCalls);
  city.count(state, static_cast<double>(state.iterations()));
}

// The HUD's share of the same frames (highest quality, shadows on): frames with it and without it
// alternate in batches, so both see the machine alike. x_without_hud is a frame with the HUD over
// one without; hud_ms their difference, hud_x_clear that difference over a clear-and-swap frame.
void RealCityHud(benchmark::State& state) {
  if (!gl().window) return state.SkipWithError(("no display: " + gl().why).c_str());
  constexpr int kBatch = 10;  // frames
  RealCity city;
  if (!city.open(static_cast<int>(state.range(0)), 2, true))
    return state.SkipWithError("the city does not load");
  warmUp([&] { city.frame(); });
  double seconds[2] = {0, 0};  // without, with
  double frames[2] = {0, 0};
  int n = 0;
  for (auto _ : state) {
    bool hud = n++ / kBatch % 2 == 0;
    city.view.drawsUi = hud;
    seconds[hud] += city.frame();
    ++frames[hud];
  }
  if (frames[0] == 0 || frames[1] == 0) return;
  double with = seconds[1] / frames[1], without = seconds[0] / frames[0];
  state.counters["x_without_hud"] = with / without;
  state.counters["hud_ms"] = (with - without) * 1000;
  auto clearFrames = static_cast<benchmark::IterationCount>(frames[1]);
  state.counters["hud_x_clear"] =
      (with - without) / (clearSeconds(clearFrames) / static_cast<double>(clearFrames));
  state.counters["ui_ms"] = city.ui * 1000 / frames[1];
}

constexpr double kDriveSeconds = 20;
constexpr double kLongestFrameGoal = 0.033;  // s

// Twenty seconds of the drive by day at the highest quality, shadows and HUD on, frame after
// frame: the longest frame and its share of 33 ms, and how many frames took longer than that.
void RealCityDrive(benchmark::State& state) {
  if (!gl().window) return state.SkipWithError(("no display: " + gl().why).c_str());
  for (auto _ : state) {
    RealCity city;
    if (!city.open(0, 2, true)) return state.SkipWithError("the city does not load");
    warmUp([&] { city.frame(); });
    city.resetCosts();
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
    city.count(state, frames);
  }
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
    ->ArgNames({"time", "quality", "shadows"})
    ->Args({0, 2, 1})
    ->Args({0, 2, 0})
    ->Args({0, 0, 1})
    ->Args({2, 2, 1})
    ->Args({2, 0, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(RealCityHud)
    ->Name("Render/real_city/hud")
    ->ArgName("time")
    ->Arg(0)
    ->Arg(2)
    ->MinTime(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(RealCityDrive)->Name("Render/real_city/drive")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace dv::engine
