// Calling another subsystem's script action by its registered names, for scripts that must not
// depend on that subsystem's headers. Nothing happens when the object, script or action is
// missing.
#pragma once

#include <string_view>

#include "platform/scene_object.h"

namespace dv::world {

void callAction(SceneObject target, std::string_view scriptType, std::string_view action);

}  // namespace dv::world
