#include "engine/content/failure.h"

namespace dv::engine::loader {

void fail(const Place& at, std::string field, std::string message) {
  throw LoadFailure{{std::string(at.file), at.objectPath, std::move(field), std::move(message)}};
}

std::string joinPath(std::string_view parent, std::string_view name) {
  if (parent.empty()) return std::string(name);
  return std::string(parent) + "/" + std::string(name);
}

std::string joinField(std::string_view field, std::string_view key) {
  if (field.empty()) return std::string(key);
  return std::string(field) + "." + std::string(key);
}

std::string indexed(std::string_view field, std::size_t index) {
  return std::string(field) + "[" + std::to_string(index) + "]";
}

}  // namespace dv::engine::loader
