// The scene as JSON, for the console and for tests: every object's path, name, tag, own and
// effective active flags, local pose, components with their fields and scripts with theirs.
#pragma once

#include <string>
#include <string_view>

#include "platform/math.h"
#include "platform/scene_object.h"

namespace dv::engine {

// The object and its children, pretty-printed with keys in a fixed order; "null" for an empty
// handle.
std::string dumpJson(SceneObject object);
// {"scene": sceneName, "objects": [...every root...]}
std::string dumpSceneJson(std::string_view sceneName);
// The object's turn as the dump writes it: Euler degrees to the thousandth, a full turn as 0.
Vec3 shownDegrees(SceneObject object);

}  // namespace dv::engine
