/*
 * Loads the build list, looks and configuration of the content folder, and turns a scene name into
 * a checked SceneDoc. The loader reports faults by throwing LoadFailure; the entry points here
 * catch it and hand out the ContentError inside. loadBuildList has to run before prepare, which
 * looks the scene up in build_. checkAll goes through that sequence itself.
 */
#include "engine/content/content.h"

#include <set>

#include "engine/content/build_list.h"
#include "engine/content/config.h"
#include "engine/content/looks_file.h"
#include "engine/content/resolve.h"

namespace dv::engine {

// With file "a.json", path "Root/Lamp" and no field, the text starts "a.json: object 'Root/Lamp':
// "; with a field, a comma follows the path instead of the colon.
std::string ContentError::text() const {
  std::string t = file + ": ";
  if (!objectPath.empty()) t += "object '" + objectPath + "'" + (field.empty() ? ": " : ", ");
  if (!field.empty()) t += "field '" + field + "': ";
  return t + message;
}

int BuildList::indexOf(std::string_view name) const {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

Content::Content(std::filesystem::path dir) : dir_(std::move(dir)) {}

Content::~Content() = default;

std::optional<ContentError> Content::loadBuildList() {
  try {
    build_ = loader::readBuildList(dir_);
    loader::readLooks(dir_, looks_);
    return std::nullopt;
  } catch (const loader::LoadFailure& f) {
    return f.error;
  }
}

std::optional<ContentError> Content::loadConfig() {
  try {
    // The assignment comes after the read, so a throw leaves the previous values in place.
    config_ = loader::readConfig(dir_);
    return std::nullopt;
  } catch (const loader::LoadFailure& f) {
    return f.error;
  }
}

const std::string& Content::config(std::string_view name) const {
  // Static, so the reference returned for an unknown name stays valid after the call.
  static const std::string kNone;
  auto it = config_.find(name);
  return it == config_.end() ? kNone : it->second;
}

std::shared_ptr<const SceneDoc> Content::prepare(std::string_view sceneName, ContentError& error) {
  try {
    int index = build_.indexOf(sceneName);
    if (index < 0)
      loader::fail({loader::kBuildFile, ""}, "",
                   "scene '" + std::string(sceneName) + "' is not in the build list");
    loader::TypeProbes probes;
    loader::SceneBuilder builder(dir_, probes);
    auto roots = builder.readScene(build_.files[index], {loader::kBuildFile, ""},
                                   loader::indexed("scenes", index) + ".file");
    SceneDoc doc = loader::resolveScene(std::move(roots), probes);
    doc.files = builder.takeFileNames();
    return std::make_shared<const SceneDoc>(std::move(doc));
  } catch (const loader::LoadFailure& f) {
    error = f.error;
    return nullptr;
  }
}

// A fault in the build list or the configuration ends the check with that single error. Scene
// faults are collected instead, one at most per scene file, because prepare stops at the first
// fault it meets.
std::vector<ContentError> Content::checkAll() {
  if (auto error = loadBuildList()) return {*error};
  if (auto error = loadConfig()) return {*error};
  std::vector<ContentError> errors;
  std::set<std::string> checked;
  for (std::size_t i = 0; i < build_.names.size(); ++i) {
    if (!checked.insert(build_.files[i]).second) continue;  // a reused file is checked once
    ContentError error;
    if (!prepare(build_.names[i], error)) errors.push_back(std::move(error));
  }
  return errors;
}

}  // namespace dv::engine
