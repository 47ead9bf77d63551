// config.json: the build's configuration values (store host and ids, ad unit ids), each a name
// and a text. A build without the file has no values.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace dv::engine::loader {

inline constexpr const char* kConfigFile = "config.json";

std::map<std::string, std::string, std::less<>> readConfig(const std::filesystem::path& dir);

}  // namespace dv::engine::loader
