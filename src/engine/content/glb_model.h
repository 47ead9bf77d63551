// Models made in a modelling tool: content/models/NAME.glb (binary glTF 2.0), read into the
// shared looks as one part per material, so that paint and glass set at run time reach them.
#pragma once

#include <filesystem>
#include <string>

#include "engine/render/looks.h"

namespace dv::engine::loader {

// Reads `file` (relative to `dir`) into a model whose meshes `looks` keeps. Each primitive's
// material names a material of the looks; a fault is thrown as a LoadFailure naming the file and
// the glTF field ("meshes[1].primitives[0].material").
Model readGlbModel(const std::filesystem::path& dir, const std::string& file, Looks& looks);

}  // namespace dv::engine::loader
