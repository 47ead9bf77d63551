/*
 * Fires a binding by looking up its script type and action by name on each call; an unknown name
 * does nothing.
 */
#include "engine/core/binding.h"

#include "platform/fields.h"

namespace dv::engine {

void Binding::invoke() const {
  const auto* type = scriptTypes().find(script);
  const auto* act = type ? type->action(action) : nullptr;
  if (!act) return;
  // Returning straight after the call means the loop never continues over a script list the action
  // may have changed.
  for (std::size_t i = 0, n = target.scriptCount(); i < n; ++i)
    if (SceneScript* s = target.scriptAt(i); s && type->isInstance(*s)) return act->call(*s);
}

}  // namespace dv::engine
