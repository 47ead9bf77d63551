// Scene loading for the engine: synchronous loads, asynchronous loads that let the old scene run
// at least one more frame and then build the new one at the load pace (over several frames in the
// window), reloads by build index, and the once-only report of content errors.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/scene_load.h"

namespace dv::engine {

class Engine;
struct ContentError;

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  // Loads now; false, with the old scene going on, when the scene cannot be loaded.
  bool loadNow(std::string_view name);
  // A synchronous load asked for by a script: at once between frames, else at the frame's end.
  void load(std::string_view name);
  void loadAsync(std::string_view name);
  void reload(int buildIndex);

  // Frame hooks of the engine: due asynchronous loads at the start, deferred loads at the end.
  // startOfFrame builds as much of a due load as the pace allows; false while it is still
  // building, when nothing of the world may run this frame.
  bool startOfFrame();
  void endOfFrame();
  void setInFrame(bool inFrame) { inFrame_ = inFrame; }
  // How much of an asynchronous load's building runs in a frame; synchronous loads run whole.
  void setPace(LoadPace pace) { pace_ = pace; }

  // The share of the asynchronous load done, 0 to 1 (0 while it waits for its frame); none when
  // no load is pending.
  std::optional<float> asyncProgress() const;
  // A load is building over frames.
  bool building() const { return building_ != nullptr; }
  // The old scene is gone and the new one is not started yet.
  bool replacing() const { return building_ && building_->replacing(); }

  const std::string& activeName() const { return activeName_; }
  int activeIndex() const { return activeIndex_; }

  // Each distinct error is reported once, on standard error and in this list.
  void report(const std::string& error);
  void report(const ContentError& error);
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  bool known(std::string_view name);
  std::unique_ptr<SceneLoad> begin(std::string name);
  // Runs pieces of the building load at `pace`; once it has ended, whether it succeeded (a
  // failure reported), and none while it goes on.
  std::optional<bool> build(LoadPace pace);

  Engine& engine_;
  std::string activeName_;
  int activeIndex_ = -1;
  bool inFrame_ = false;
  std::optional<std::string> pendingAsync_;
  long asyncDueFrame_ = 0;
  std::unique_ptr<SceneLoad> building_;
  LoadPace pace_;
  std::optional<std::string> deferred_;
  std::vector<std::string> errors_;
};

}  // namespace dv::engine
