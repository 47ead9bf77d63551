// The console language: runs one command line against an engine and says whether it held, failed
// an expectation, or could not run. Plays, the interactive console and tests all go through it.
#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/engine.h"
#include "platform/math.h"

namespace dv::console {

struct Result {
  enum class Kind { Ok, Failed, Error };
  Kind kind = Kind::Ok;
  // "expected …, got …" for a failed expectation; what to fix for an error.
  std::string message;

  static Result ok() { return {}; }
  static Result failed(std::string message) { return {Kind::Failed, std::move(message)}; }
  static Result error(std::string message) { return {Kind::Error, std::move(message)}; }
};

// A pointer held down by `hold` until its `release`.
struct Hold {
  int pointer = 0;
  Vec2 at;
};

// Takes a picture of what the game shows into a PNG file; what went wrong, or the empty string.
using Screenshot = std::function<std::string(const std::string& file)>;

// What commands share between lines: the engine, where output goes, the open holds, and the
// window or offscreen view that screenshots come from (none headless).
struct Context {
  engine::Engine& engine;
  std::ostream& out;
  Screenshot screenshot;
  std::map<std::string, Hold, std::less<>> holds;  // by the path that was held
  int nextPointer = 1;
};

class Console {
 public:
  // Output of commands such as dump goes to `out`.
  Console(engine::Engine& engine, std::ostream& out) : context_{engine, out, {}} {}
  void setScreenshot(Screenshot take) { context_.screenshot = std::move(take); }

  Result execute(std::string_view line);
  Result execute(const std::vector<std::string>& words);

  // One line per command: its name and arguments; `help` and `quit` last.
  static std::vector<std::string> usage();

  // Where command output (dump, help) goes.
  std::ostream& out() { return context_.out; }

 private:
  Context context_;
};

}  // namespace dv::console
