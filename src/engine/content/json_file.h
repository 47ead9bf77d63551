// The content folder's JSON files: names kept inside the folder, size and nesting bounded, and bad
// JSON reported with its line and column.
#pragma once

#include <filesystem>
#include <string>

#include "engine/content/json_read.h"

namespace dv::engine::loader {

inline constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
inline constexpr int kMaxJsonDepth = 100;

// A file name as written in content, normalised; one that leaves the folder is refused.
std::string contentFile(const Json& written, const Place& at, const std::string& field);

// Parses a file of the folder. A missing file is reported where it was named (`at`, `field`); a
// file that does not parse is reported in itself.
JsonDoc readJsonFile(const std::filesystem::path& dir, const std::string& file, const Place& at,
                     const std::string& field);

}  // namespace dv::engine::loader
