/*
 * Goes through an object's scripts in order, looks the action name up in the table of each one's
 * type and stops at the first match, passing over null scripts and those without a type entry.
 */
#include "missions/cross_call.h"

#include "platform/fields.h"

namespace dv::missions {

void callAction(SceneObject target, std::string_view action) {
  for (std::size_t i = 0, n = target.scriptCount(); i < n; ++i) {
    SceneScript* script = target.scriptAt(i);
    const auto* type = script ? scriptTypes().typeOf(*script) : nullptr;
    const auto* found = type ? type->action(action) : nullptr;
    if (!found) continue;
    found->call(*script);
    return;
  }
}

}  // namespace dv::missions
