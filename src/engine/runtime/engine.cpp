#include "engine/runtime/engine.h"

#include <cassert>
#include <iostream>

#include "engine/anim/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/content/content.h"
#include "engine/physics/physics_world.h"
#include "engine/render/visual_system.h"
#include "engine/runtime/scene_manager.h"
#include "engine/services/ad_service.h"
#include "engine/services/application_service.h"
#include "engine/store/data_dir.h"
#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "engine/ui/ui_system.h"

namespace dv::engine {

namespace {

// Component types register once per process, whatever number of engines it runs.
void registerComponentTypes() {
  static const bool done = [] {
    registerPhysicsComponents();
    registerAudioComponents();
    registerUiComponents();
    registerAnimationComponents();
    registerVisualComponents();
    return true;
  }();
  (void)done;
}

// The device's backend, or the silent one; a missing device is said once, on standard error.
std::unique_ptr<AudioBackend> audioBackend(const EngineOptions& options) {
  if (!options.openAudio) return std::make_unique<NullAudioBackend>();
  if (auto device = options.openAudio()) return device;
  std::cerr << "sound: no audio device could be opened; the game runs silent\n";
  return std::make_unique<NullAudioBackend>();
}

}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)), random_(options_.seed) {
  registerComponentTypes();
  log_.setEcho(options_.echoLog);
  if (options_.memoryStore) {
    store_ = std::make_unique<MemorySettingsStore>();
  } else {
    auto sqlite = std::make_unique<SqliteSettingsStore>(
        options_.dataDir.empty() ? userDataDir() : options_.dataDir, options_.savesWritten);
    sqliteStore_ = sqlite.get();
    store_ = std::move(sqlite);
  }
  world_ = std::make_unique<World>();
  physics_ = std::make_unique<PhysicsWorld>(*world_);
  audio_ = std::make_unique<AudioSystem>(clock_, audioBackend(options_));
  ui_ = std::make_unique<UiSystem>(*world_);
  animation_ = std::make_unique<AnimationSystem>(*world_);
  visuals_ = std::make_unique<VisualSystem>();
  content_ = std::make_unique<Content>(options_.contentDir);
  scenes_ = std::make_unique<SceneManager>(*this);
  ads_ = std::make_unique<AdService>();
  application_ = std::make_unique<ApplicationService>(options_.launchUrls);
  runLaunchSteps();
}

Engine::~Engine() {
  // Scripts may still call services while the scene is torn down.
  world_->clear();
  scenes_.reset();
  application_.reset();
  ads_.reset();
  content_.reset();
  visuals_.reset();
  animation_.reset();
  ui_.reset();
  audio_.reset();
  physics_.reset();
  world_.reset();
}

Engine& Engine::current() {
  assert(running() && "no engine is running");
  return *running();
}

bool Engine::loadBuildList() {
  for (auto load : {&Content::loadBuildList, &Content::loadConfig}) {
    if (auto error = (content_.get()->*load)()) {
      scenes_->report(*error);
      return false;
    }
  }
  world_->setExecutionOrder(content_->buildList().executionOrder);
  return true;
}

void Engine::quietMoment() {
  if (sqliteStore_) sqliteStore_->checkpoint();
}

bool Engine::savesKept() const { return !sqliteStore_ || sqliteStore_->persistent(); }

bool Engine::savesUnread() const { return sqliteStore_ && sqliteStore_->unread(); }

bool Engine::savesFailed() const { return sqliteStore_ && sqliteStore_->failedToSave(); }

std::size_t Engine::savesPending() const { return sqliteStore_ ? sqliteStore_->pending() : 0; }

std::vector<SavesNotice> Engine::takeSavesNotices() {
  return sqliteStore_ ? sqliteStore_->takeNotices() : std::vector<SavesNotice>{};
}

// Everything the frame changed reaches the file together, or, refused, waits for the next one.
void Engine::commitSaves() {
  if (sqliteStore_) sqliteStore_->commit();
}

bool Engine::loadScene(std::string_view name) { return scenes_->loadNow(name); }

std::optional<float> Engine::loadProgress() const { return scenes_->asyncProgress(); }

bool Engine::replacingScene() const { return scenes_->replacing(); }

void Engine::setLoadPace(LoadPace pace) { scenes_->setPace(pace); }

const std::vector<std::string>& Engine::contentErrors() const { return scenes_->errors(); }

void Engine::meetKeyedButtons() {
  for (const auto& [key, element] : ui_->sceneKeyedElements())
    bindings_.addButton(key, element.path());
}

void Engine::frame() { frame(options_.dt); }

bool Engine::pressKey(std::string_view name, bool down) {
  if (down && bindings_.offer(name)) return true;
  if (bindings_.offerMenu(name, down)) return true;
  bool bound = binder_.key(name, down);
  bool keyed = false;
  dispatch([&] {
    for (const std::string& k : bindings_.uiKeysOf(name))
      keyed = (down ? ui_->keyDown(k) : ui_->keyUp(k)) || keyed;
  });
  return bound || keyed;
}

void Engine::frame(float unscaledSeconds) {
  binder_.follow();
  bindings_.beginFrame();
  // The frames that build a scene are no one's: time starts again with the new scene's first.
  if (!scenes_->building()) clock_.advance(unscaledSeconds);
  scenes_->setInFrame(true);
  if (!scenes_->startOfFrame()) return buildingFrame();
  world_->beginPending();
  fixedSteps();
  world_->frame();
  if (clock_.delta > 0) world_->scheduler().resumeDue(clock_.now);
  animation_->update(clock_.delta);
  visuals_->update(clock_.delta);
  hearFromCamera();
  audio_->update(clock_.unscaledDelta);
  ads_->update(clock_.unscaledDelta);
  application_->reap();
  world_->flushDestroys();
  overlayPass();
  if (presenter_) presenter_();
  commitSaves();
  scenes_->setInFrame(false);
  scenes_->endOfFrame();
}

// Nothing of the world runs: the loading bar is drawn and the teardown's store writes kept.
void Engine::buildingFrame() {
  overlay_.labels.clear();
  if (presenter_) presenter_();
  commitSaves();
  scenes_->setInFrame(false);
}

// The listener stands where the drawing camera is, headless too, so a recording hears the
// world as the player would.
void Engine::hearFromCamera() {
  const CameraComponent* camera = visuals_->drawingCamera();
  if (!camera) return;
  const Pose& pose = world_->worldPose(camera->owner());
  audio_->setListener(pose.position, pose.rotation);
}

void Engine::fixedSteps() {
  constexpr float kStep = Clock::kFixedStep;
  constexpr int kMaxSteps = 8;
  accumulator_ += clock_.delta;
  int steps = 0;
  // The slack absorbs float rounding so that a 1/60 s frame is exactly one step.
  while (accumulator_ + 1e-6f >= kStep && steps < kMaxSteps) {
    world_->fixedStep();
    // Scripts activated by the last hooks begin before they can hear a zone or a hit.
    world_->beginPending();
    physics_->step(kStep);
    accumulator_ -= kStep;
    ++steps;
  }
  // A frame too long for eight steps drops the rest rather than spiral.
  if (steps == kMaxSteps && accumulator_ > kStep) accumulator_ = 0;
  if (accumulator_ < 0) accumulator_ = 0;
}

// The window draws what the scripts give; headless the labels are kept for tests to read.
void Engine::overlayPass() {
  overlay_.labels.clear();
  world_->overlay(overlay_);
}

void Engine::dispatch(const std::function<void()>& events) {
  if (scenes_->building()) return;  // a scene being replaced takes no events
  scenes_->setInFrame(true);
  events();
  commitSaves();
  scenes_->setInFrame(false);
  scenes_->endOfFrame();
}

void Engine::runFrames(int n) {
  for (int i = 0; i < n; ++i) frame();
}

void Engine::runSeconds(float unscaledSeconds) {
  // Whole frames of the headless length, then one shorter frame to land on the total.
  double frames = unscaledSeconds / options_.dt;
  auto whole = static_cast<std::int64_t>(frames + 1e-6);
  for (std::int64_t i = 0; i < whole; ++i) frame();
  auto rest = static_cast<float>((frames - static_cast<double>(whole)) * options_.dt);
  if (rest > 1e-6f) frame(rest);
}

}  // namespace dv::engine
