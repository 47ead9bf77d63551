// Scene loading for the engine: synchronous loads, asynchronous loads that let the old scene run
// at least one more frame, reloads by build index, and the once-only report of content errors.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dv::engine {

class Engine;
struct ContentError;

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  // Loads now; false, with the old scene going on, when the scene cannot be loaded.
  bool loadNow(std::string_view name);
  // A synchronous load asked for by a script: at once between frames, else at the frame's end.
  void load(std::string_view name);
  void loadAsync(std::string_view name);
  void reload(int buildIndex);

  // Frame hooks of the engine: due asynchronous loads at the start, deferred loads at the end.
  void startOfFrame();
  void endOfFrame();
  void setInFrame(bool inFrame) { inFrame_ = inFrame; }

  // How far the pending asynchronous load is towards its frame, 0 to 1; none when none is.
  std::optional<float> asyncProgress(long frame) const;

  const std::string& activeName() const { return activeName_; }
  int activeIndex() const { return activeIndex_; }

  // Each distinct error is reported once, on standard error and in this list.
  void report(const std::string& error);
  void report(const ContentError& error);
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  bool known(std::string_view name);

  Engine& engine_;
  std::string activeName_;
  int activeIndex_ = -1;
  bool inFrame_ = false;
  std::optional<std::string> pendingAsync_;
  long asyncAskedFrame_ = 0;
  long asyncDueFrame_ = 0;
  std::optional<std::string> deferred_;
  std::vector<std::string> errors_;
};

}  // namespace dv::engine
