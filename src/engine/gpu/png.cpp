/*
 * Passes images to and from libpng's simplified API as tightly packed 8-bit RGBA, reporting
 * failure through the return value.
 */
#include "engine/gpu/png.h"

#include <png.h>

namespace dv::engine {

std::string writePng(const std::filesystem::path& file, const Image& image) {
  png_image out{};
  out.version = PNG_IMAGE_VERSION;
  out.width = static_cast<png_uint_32>(image.width);
  out.height = static_cast<png_uint_32>(image.height);
  out.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&out, file.c_str(), 0, image.rgba.data(), 0, nullptr))
    return "cannot write " + file.string() + ": " + out.message;
  return {};
}

Image readPng(const std::filesystem::path& file) {
  png_image in{};
  in.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&in, file.c_str())) return {};
  // Asks libpng to convert whatever the file holds to four bytes a pixel. PNG_IMAGE_SIZE depends
  // on this, so it comes first: 4 by 2 pixels need 32 bytes.
  in.format = PNG_FORMAT_RGBA;
  Image image{static_cast<int>(in.width), static_cast<int>(in.height), {}};
  image.rgba.resize(PNG_IMAGE_SIZE(in));
  if (!png_image_finish_read(&in, nullptr, image.rgba.data(), 0, nullptr)) return {};
  return image;
}

}  // namespace dv::engine
