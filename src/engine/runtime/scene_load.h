// One scene load in short pieces, so that a window can pump its events and draw the loading bar
// between them: the files read, the scene resolved and checked, the old scene torn down, the
// objects created in runs, the scene started root by root, the bodies brought into Bullet, its tree
// of still bounds built. Headless every piece runs at once, on the same path. A scene that fails
// its check is reported before anything of the old one is touched.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace dv::engine {

class Engine;
struct SceneDoc;
struct ContentError;
class SceneInstantiation;
class ScenePreparation;

class SceneLoad {
 public:
  enum class Stage { Read, Resolve, Teardown, Create, Ready, Start, Settle, Tree, Done };
  // `replacing` runs once the old scene is gone, before anything of the new one is made.
  SceneLoad(Engine& engine, std::string name, std::function<void()> replacing);
  ~SceneLoad();

  // Runs the next piece; false once there is none left (done, or failed before the teardown).
  bool step();
  bool failed() const { return !error_.empty(); }
  // The content error that stopped the load, as "file: object 'path', field 'name': message".
  const std::string& error() const { return error_; }
  Stage stage() const { return stage_; }
  // The share of the load done, 0 to 1, never going back.
  float progress() const;
  // The old scene is gone and the new one not started yet: nothing may run in the world.
  bool replacing() const { return stage_ > Stage::Teardown && stage_ < Stage::Done; }

 private:
  void read();
  void resolve();
  void fail(const ContentError& error);
  void tearDown();
  void create();
  void startNextRoot();
  void next() { stage_ = static_cast<Stage>(static_cast<int>(stage_) + 1); }

  Engine& engine_;
  std::string name_;
  std::function<void()> replacing_;
  Stage stage_ = Stage::Read;
  std::string error_;
  std::unique_ptr<ScenePreparation> preparing_;
  std::shared_ptr<const SceneDoc> doc_;
  std::unique_ptr<SceneInstantiation> creating_;
  std::size_t root_ = 0;   // the next root to start
  std::size_t roots_ = 0;  // the roots when the start began
};

// How much of a load runs in one frame: whole (both zero), a time budget, or a number of pieces.
struct LoadPace {
  double seconds = 0;
  int pieces = 0;
  bool whole() const { return seconds <= 0 && pieces <= 0; }
};

// A window's: what is left of a 60 Hz frame once the loading screen is drawn.
inline constexpr LoadPace kWindowLoadPace{.seconds = 0.010};

}  // namespace dv::engine
