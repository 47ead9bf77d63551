// The browser build has no libpng and no files to hand the player: screenshots are a desktop
// feature, refused here with a clear reason.
#include "engine/gpu/png.h"

namespace dv::engine {

std::string writePng(const std::filesystem::path& file, const Image&) {
  return "cannot write " + file.string() + ": screenshots are not available in the browser";
}

Image readPng(const std::filesystem::path&) { return {}; }

}  // namespace dv::engine
