// config.json: the build's configuration values (store host, package and developer ids), a flat
// object of strings. The file is optional; a content folder without one configures nothing.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace dv::engine::loader {

inline constexpr const char* kConfigFile = "config.json";

std::map<std::string, std::string, std::less<>> readConfig(const std::filesystem::path& dir);

}  // namespace dv::engine::loader
