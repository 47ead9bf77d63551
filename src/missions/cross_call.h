// Calls into scripts that other subsystems own (the banner, the promotion panel, a traffic car's
// route follower, the vehicle's control switch), by the action name the game gives them. A
// missing object, or one without such a script, does nothing, like every missing reference.
#pragma once

#include <string_view>

#include "platform/scene_object.h"

namespace dv::missions {

// Calls `action` on the first script of `target` whose table has an action of that name.
void callAction(SceneObject target, std::string_view action);

// The action of the vehicle controller that switches off the player's control of it.
inline constexpr std::string_view kControlOff = "ControlOff";

}  // namespace dv::missions
