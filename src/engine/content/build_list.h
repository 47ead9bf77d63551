// build.json: the scenes in build order, each with its file, and the execution order of script
// types.
#pragma once

#include <filesystem>

#include "engine/content/content.h"

namespace dv::engine::loader {

inline constexpr const char* kBuildFile = "build.json";

BuildList readBuildList(const std::filesystem::path& dir);

}  // namespace dv::engine::loader
