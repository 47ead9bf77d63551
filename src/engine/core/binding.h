// A binding from a UI element or an animation event to a public action of a script, as content
// writes it: target object, script type, action name. Resolved and checked at load.
#pragma once

#include <string>

#include "platform/scene_object.h"

namespace dv::engine {

struct Binding {
  SceneObject target;
  std::string script;
  std::string action;

  // Calls the action on the first script of that type on the target, whatever the target's
  // active state (as a designer's button wiring expects); a vanished target does nothing.
  void invoke() const;
};

}  // namespace dv::engine
