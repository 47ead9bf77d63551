/*
 * Raises content faults and builds the texts that say where they lie. fail copies the file name
 * out of the Place into the error, so the LoadFailure stays readable after the name's owner is
 * gone. joinPath and joinField drop the separator when their first part is empty.
 */
#include "engine/content/failure.h"

#include <charconv>

namespace dv::engine::loader {

void fail(const Place& at, std::string field, std::string message) {
  throw LoadFailure{{std::string(at.file), at.objectPath, std::move(field), std::move(message)}};
}

namespace {

// Made in one allocation: a scene makes thousands of these.
std::string joined(std::string_view first, std::string_view between, std::string_view last,
                   std::string_view end = {}) {
  std::string s;
  s.reserve(first.size() + between.size() + last.size() + end.size());
  s.append(first).append(between).append(last).append(end);
  return s;
}

}  // namespace

std::string joinPath(std::string_view parent, std::string_view name) {
  if (parent.empty()) return std::string(name);
  return joined(parent, "/", name);
}

std::string joinField(std::string_view field, std::string_view key) {
  if (field.empty()) return std::string(key);
  return joined(field, ".", key);
}

std::string indexed(std::string_view field, std::size_t index) {
  // A 64-bit index has at most 20 digits, so 24 characters are enough. to_chars writes no NUL, so
  // the length is taken from the end pointer.
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
  return joined(field, "[", {digits, static_cast<std::size_t>(end - digits)}, "]");
}

}  // namespace dv::engine::loader
