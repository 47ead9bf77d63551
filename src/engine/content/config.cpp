/*
 * Reads config.json into a map of name to text, where each name also serves as the field in an
 * error about its value; a folder without the file gives an empty map.
 */
#include "engine/content/config.h"

#include "engine/content/json_file.h"

namespace dv::engine::loader {

std::map<std::string, std::string, std::less<>> readConfig(const std::filesystem::path& dir) {
  std::map<std::string, std::string, std::less<>> values;
  if (!std::filesystem::exists(dir / kConfigFile)) return values;
  const Place at{kConfigFile, ""};
  JsonDoc doc = readJsonFile(dir, kConfigFile, at, "");
  requireObject(doc.root(), at, "", "object of name -> text");
  for (const auto& [name, value] : doc.root().members()) {
    std::string key(name);
    values[key] = readString(value, at, key);
  }
  return values;
}

}  // namespace dv::engine::loader
