/*
 * Looks up a script type and its action by name, then calls the action on the first script of that
 * type on the object.
 */
#include "world/script_actions.h"

#include "platform/fields.h"

namespace dv::world {

void callAction(SceneObject target, std::string_view scriptType, std::string_view action) {
  const auto* type = scriptTypes().find(scriptType);
  if (!type) return;
  const auto* act = type->action(action);
  if (!act) return;
  for (std::size_t i = 0, n = target.scriptCount(); i < n; ++i) {
    SceneScript* s = target.scriptAt(i);
    // Returning here leaves further scripts of the same type uncalled.
    if (s && type->isInstance(*s)) return act->call(*s);
  }
}

}  // namespace dv::world
