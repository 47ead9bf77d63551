/*
 * Console commands that switch, move, script and print scene objects. A command looks up its
 * object, acts on it and answers with a Result; a bare dump takes the whole active scene instead.
 * Activation and script actions run inside engine.dispatch, while move writes the position
 * directly and dump prints to the console's output.
 */
#include "app/console/commands.h"
#include "engine/content/dump.h"
#include "engine/runtime/scene_manager.h"

#include <string_view>
#include <utility>

namespace dv::console {

namespace {

Result setActive(Context& c, const Args& a, bool active) {
  SceneObject o = targetObject(c, a.word(0));
  c.engine.dispatch([&] { o.setActive(active); });
  return Result::ok();
}

}  // namespace

Result call(Context& c, const Args& a) {
  // A misspelt script or action is the play's mistake, whatever the scene holds.
  const TypeInfo<SceneScript>& type = scriptType(a.word(1));
  const ActionInfo<SceneScript>* action = type.action(a.word(2));
  if (!action) return Result::error("script " + type.name + " has no action '" + a.word(2) + "'");
  SceneScript& script = scriptOn(targetObject(c, a.word(0)), type);
  // The lambda borrows the local script and action by reference, so dispatch has to run it before
  // this function returns.
  c.engine.dispatch([&] { action->call(script); });
  return Result::ok();
}

// The shift's call of that kind, now: the city's "Callouts" object does it as its own action.
Result callout(Context& c, const Args& a) {
  // The word typed and the action it runs: `callout suspect` calls the action Suspect. A new kind
  // needs a row here and its word in the error text below, which is written out by hand.
  static constexpr std::pair<std::string_view, std::string_view> kKinds[] = {
      {"speeder", "Speeder"}, {"suspect", "Suspect"}, {"accident", "Accident"}};
  for (const auto& [word, action] : kKinds)
    if (a.word(0) == word) {
      const TypeInfo<SceneScript>& type = scriptType("Callouts");
      SceneScript& script = scriptOn(targetObject(c, "Callouts"), type);
      const ActionInfo<SceneScript>* act = type.action(action);
      c.engine.dispatch([&] { act->call(script); });
      return Result::ok();
    }
  return Result::error("no callout of kind '" + a.word(0) + "' (speeder, suspect, accident)");
}

Result move(Context& c, const Args& a) {
  activeObject(c, a.word(0)).setPosition({a.real(1), a.real(2), a.real(3)});
  return Result::ok();
}

Result activate(Context& c, const Args& a) { return setActive(c, a, true); }
Result deactivate(Context& c, const Args& a) { return setActive(c, a, false); }

Result dump(Context& c, const Args& a) {
  if (a.size() == 0)
    c.out << engine::dumpSceneJson(c.engine.scenes().activeName()) << '\n';
  else
    c.out << engine::dumpJson(targetObject(c, a.word(0))) << '\n';
  return Result::ok();
}

}  // namespace dv::console
