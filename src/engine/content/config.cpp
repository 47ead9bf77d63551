#include "engine/content/config.h"

#include "engine/content/json_file.h"

namespace dv::engine::loader {

std::map<std::string, std::string, std::less<>> readConfig(const std::filesystem::path& dir) {
  std::map<std::string, std::string, std::less<>> values;
  if (!std::filesystem::exists(dir / kConfigFile)) return values;
  const Place at{kConfigFile, ""};
  Json config = readJsonFile(dir, kConfigFile, at, "");
  requireObject(config, at, "", "object of name -> text");
  for (const auto& [name, value] : config.items()) values[name] = readString(value, at, name);
  return values;
}

}  // namespace dv::engine::loader
