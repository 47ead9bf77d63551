// PNG files of read-back pixels: screenshots, and the tests that look at them.
#pragma once

#include <filesystem>
#include <string>

#include "engine/render/render_backend.h"

namespace dv::engine {

// What went wrong, or the empty string.
std::string writePng(const std::filesystem::path& file, const Image& image);
// An empty image when the file is not a PNG we can read.
Image readPng(const std::filesystem::path& file);

}  // namespace dv::engine
