// Writing a generated prefab: beside the target and renamed over it, so a reader never sees half
// a file.
#pragma once

#include <filesystem>

#include "scene_json.h"

namespace citygen {

bool writeAtomically(const std::filesystem::path& target, const Json& content);

}  // namespace citygen
