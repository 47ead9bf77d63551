// The command table and what its handlers share. Internal to the console.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/console/console.h"
#include "app/console/text.h"
#include "platform/fields.h"

namespace dv::console {

// A command's arguments once their count and numbers have been checked.
class Args {
 public:
  Args(std::vector<std::string> words, std::vector<double> numbers)
      : words_(std::move(words)), numbers_(std::move(numbers)) {}
  std::size_t size() const { return words_.size(); }
  const std::string& word(std::size_t i) const { return words_[i]; }
  double number(std::size_t i) const { return numbers_[i]; }
  int integer(std::size_t i) const { return static_cast<int>(numbers_[i]); }
  float real(std::size_t i) const { return static_cast<float>(numbers_[i]); }

 private:
  std::vector<std::string> words_;
  std::vector<double> numbers_;  // parsed where the command takes a number, else 0
};

using Handler = Result (*)(Context&, const Args&);

// How close a number must come to what an expectation names.
inline constexpr double kNumberTolerance = 1e-4;

struct Command {
  std::string_view name;    // "load", "expect text"
  std::string_view params;  // "SCENE": shown in usage and errors
  // One letter per argument: w word, i whole number, n number; after ? they are optional.
  std::string_view kinds;
  Handler run;
};

std::span<const Command> commandTable();

// Thrown by a helper that cannot go on; carries the command's result.
struct Stop {
  Result result;
};
[[noreturn]] inline void stop(Result result) { throw Stop{std::move(result)}; }

// --- look-ups shared by the handlers (lookup.cpp) ---
// The object at `path` whatever its state; a failed expectation when there is none.
SceneObject anyObject(Context& c, std::string_view path);
// The object at `path` that a command acts on, whatever its state; an error when there is none,
// since the play is wrong, not the game.
SceneObject targetObject(Context& c, std::string_view path);
// The object at `path` that a command acts on, which must be active in hierarchy (a failed
// expectation when it is not).
SceneObject activeObject(Context& c, std::string_view path);
// A registered script type; an error naming it when unknown.
const TypeInfo<SceneScript>& scriptType(std::string_view name);
// The first script of that type on the object; a failed expectation when it has none.
SceneScript& scriptOn(SceneObject object, const TypeInfo<SceneScript>& type);

// "null" for an empty handle, as plays write an empty reference.
std::string pathOrNull(SceneObject object);

// --- handlers ---
// scene, time, store and input (scene_commands.cpp)
Result load(Context&, const Args&);
Result frames(Context&, const Args&);
Result loadPace(Context&, const Args&);
Result seconds(Context&, const Args&);
Result setInt(Context&, const Args&);
Result setString(Context&, const Args&);
Result deleteKey(Context&, const Args&);
Result input(Context&, const Args&);
Result key(Context&, const Args&);
Result keyDown(Context&, const Args&);
Result keyUp(Context&, const Args&);
// the pointer and text input (pointer_commands.cpp)
Result press(Context&, const Args&);
Result hold(Context&, const Args&);
Result release(Context&, const Args&);
Result drag(Context&, const Args&);
Result where(Context&, const Args&);
Result expectCovered(Context&, const Args&);
Result type(Context&, const Args&);
// objects and scripts (object_commands.cpp)
Result call(Context&, const Args&);
Result callout(Context&, const Args&);
Result move(Context&, const Args&);
Result activate(Context&, const Args&);
Result deactivate(Context&, const Args&);
Result dump(Context&, const Args&);
// expectations (expect_commands.cpp, expect_field.cpp)
Result expectScene(Context&, const Args&);
Result expectKey(Context&, const Args&);
Result expectKeyString(Context&, const Args&);
Result expectActive(Context&, const Args&);
Result expectInactive(Context&, const Args&);
Result expectText(Context&, const Args&);
Result expectField(Context&, const Args&);
Result expectNear(Context&, const Args&);
Result expectRotation(Context&, const Args&);
Result expectAnimation(Context&, const Args&);
Result expectPlaying(Context&, const Args&);
Result expectSilent(Context&, const Args&);
Result expectTimeScale(Context&, const Args&);
Result expectVolume(Context&, const Args&);
Result expectColor(Context&, const Args&);
// the screen's layout (layout_commands.cpp)
Result expectLayout(Context&, const Args&);
Result expectScreenLayout(Context&, const Args&);
Result expectClear(Context&, const Args&);
Result expectLog(Context&, const Args&);
Result expectMaterial(Context&, const Args&);
Result expectUrl(Context&, const Args&);
Result expectBanner(Context&, const Args&);
// the picture of the window or of the offscreen view (scene_commands.cpp)
Result screenshot(Context&, const Args&);
Result record(Context&, const Args&);

}  // namespace dv::console
