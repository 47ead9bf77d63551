// The content folder's shared looks: content/materials.json and every content/models/NAME.json.
#pragma once

#include <filesystem>

#include "engine/render/looks.h"

namespace dv::engine::loader {

// Replaces `looks` with the folder's; a fault is thrown as a LoadFailure naming file and field.
// A folder without materials.json or models/ has none of them.
void readLooks(const std::filesystem::path& dir, Looks& looks);

}  // namespace dv::engine::loader
