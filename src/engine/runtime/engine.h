// The whole engine assembled: world, clock, routines, physics, sound, UI model, content, store and
// the frame loop. Headless it links no window, GL or audio device. One engine runs at a time; it
// is the one the platform's handles and services speak to.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/running.h"
#include "engine/core/world.h"
#include "engine/input/bindings.h"
#include "engine/input/virtual_input.h"
#include "engine/runtime/recording_overlay.h"
#include "engine/runtime/scene_load.h"
#include "platform/settings_store.h"

namespace dv::engine {

class Content;
class PhysicsWorld;
class UiSystem;
class AudioSystem;
class AudioBackend;
class AnimationSystem;
class VisualSystem;
class SceneManager;
class SqliteSettingsStore;
class AdService;
class ApplicationService;

struct EngineOptions {
  std::filesystem::path contentDir = "content";
  // Where settings.db lives; empty means the user data directory.
  std::filesystem::path dataDir;
  // Keep settings in memory only (benchmarks, some tests).
  bool memoryStore = false;
  std::uint64_t seed = 0;
  float dt = 1.0f / 60.0f;  // headless frame length
  bool echoLog = false;     // diagnostic lines also go to standard error
  // Runs after each frame's changes reached the settings file (the browser keeps it in IndexedDB).
  std::function<void()> savesWritten;
  bool launchUrls = false;  // hand opened URLs to the system (window mode); else only record
  // How much of an asynchronous load's building runs a frame; whole by default, so a headless
  // run builds every scene in the frame it is due, as a synchronous load does.
  LoadPace loadPace;
  // Opens the sound device (the window passes openDeviceAudio); null, or no device, runs silent.
  std::unique_ptr<AudioBackend> (*openAudio)() = nullptr;
};

class Engine : public Running<Engine> {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();

  static Engine& current();

  // Reads the build list; false with the reason in contentErrors() when it is broken.
  bool loadBuildList();
  // Synchronous load by build-list name; false (and the old scene goes on) on a content error.
  bool loadScene(std::string_view name);
  // One frame of the headless length, or of a measured length (clamped to 0.1 s).
  void frame();
  void frame(float unscaledSeconds);
  void runFrames(int n);
  // Runs script code from outside the frame (UI events and calls from the console) as the first
  // step of the next frame would: a synchronous scene load it asks for happens once it returns,
  // never under the running hook.
  void dispatch(const std::function<void()>& events);
  void runSeconds(float unscaledSeconds);

  // Window mode's last step of the frame (the 3D view, the UI, the scripts' overlays), run
  // before a scene load a script asked for replaces the scene. Headless there is none.
  void setPresenter(std::function<void()> present) { presenter_ = std::move(present); }
  // The share of the asynchronous load done, from 0 (asked, or waiting for its frame) to 1; none
  // when no load is pending.
  std::optional<float> loadProgress() const;
  // The old scene is gone and the new one is still being built: there is nothing to draw but
  // the loading screen, and no event may reach the world.
  bool replacingScene() const;
  void setLoadPace(LoadPace pace);

  // A moment where a stall costs no frame (a scene load): the store commits what is pending
  // and syncs its log to disk.
  void quietMoment();

  // False when the settings store keeps its changes in memory only (another running copy holds
  // the data folder, or it cannot be written); a memory store by choice keeps what it was asked.
  bool savesKept() const;
  // Saves on disk could not be read this run.
  bool savesUnread() const;
  // A frame's changes could not be written this run (even if they were written later).
  bool savesFailed() const;
  // Changes not in the settings file yet; after quietMoment(), those it could not write.
  std::size_t savesPending() const;
  // What the player should be told about the saves since the last call.
  std::vector<SavesNotice> takeSavesNotices();

  // Content errors since start, each reported once.
  const std::vector<std::string>& contentErrors() const;

  const EngineOptions& options() const { return options_; }
  World& world() { return *world_; }
  Clock& clock() { return clock_; }
  DiagnosticLog& log() { return log_; }
  RandomSource& random() { return random_; }
  SettingsStore& store() { return *store_; }
  Content& content() { return *content_; }
  SceneManager& scenes() { return *scenes_; }
  PhysicsWorld& physics() { return *physics_; }
  UiSystem& ui() { return *ui_; }
  AudioSystem& audio() { return *audio_; }
  AnimationSystem& animation() { return *animation_; }
  VisualSystem& visuals() { return *visuals_; }
  VirtualInput& input() { return input_; }
  BindingTable& bindings() { return bindings_; }
  // The loaded scene's keyed on-screen buttons join the bindings, shown or not, so the options
  // can rebind a button before it first comes on screen; once a load, never in a frame.
  void meetKeyedButtons();
  InputBinder& binder() { return binder_; }
  // A key or pad button as the keyboard or controller gives it: a waiting capture takes a press;
  // else the inputs bound to it and the UI elements keyed to it get it. True when one did.
  bool pressKey(std::string_view name, bool down);
  AdService& ads() { return *ads_; }
  ApplicationService& application() { return *application_; }
  // The overlay labels of the last frame's overlay pass.
  const std::vector<OverlayLabel>& overlayLabels() const { return overlay_.labels; }

 private:
  void fixedSteps();
  void buildingFrame();
  void hearFromCamera();
  void overlayPass();
  void commitSaves();

  EngineOptions options_;
  Clock clock_;
  DiagnosticLog log_;
  RandomSource random_;
  VirtualInput input_;
  BindingTable bindings_;
  InputBinder binder_{input_, bindings_};
  float accumulator_ = 0;
  std::function<void()> presenter_;
  std::unique_ptr<SettingsStore> store_;
  SqliteSettingsStore* sqliteStore_ = nullptr;  // store_ when it is on disk
  std::unique_ptr<World> world_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<AnimationSystem> animation_;
  std::unique_ptr<VisualSystem> visuals_;
  std::unique_ptr<Content> content_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<AdService> ads_;
  std::unique_ptr<ApplicationService> application_;
  RecordingOverlay overlay_;
};

// Runs the game's launch steps (Launch in platform/runtime.h); each engine does it once it is up.
void runLaunchSteps();

}  // namespace dv::engine
