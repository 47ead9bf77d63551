/*
 * Turns build.json into a BuildList, checking its shape while reading and throwing through fail at
 * the first fault. readBuildList parses the file and passes the parts of its root to the two
 * helpers, which fill one local list. The list is handed out only when complete, so a throw midway
 * leaves whatever list the caller already had.
 */
#include "engine/content/build_list.h"

#include <algorithm>

#include "engine/content/json_file.h"

namespace dv::engine::loader {

namespace {

const Place kBuild{kBuildFile, ""};

void readScenes(const Json& scenes, BuildList& list) {
  requireArray(scenes, kBuild, "scenes", "list of scenes");
  if (scenes.empty()) fail(kBuild, "scenes", "the build list names no scene");
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    // Names the entry in errors: an empty name in the second scene is reported at
    // "scenes[1].name".
    std::string field = indexed("scenes", i);
    const Json& scene = scenes[i];
    requireObject(scene, kBuild, field, "scene {\"name\", \"file\"}");
    onlyKeys(scene, {"name", "file"}, kBuild, field);
    std::string name =
        readString(required(scene, "name", kBuild, field + ".name"), kBuild, field + ".name");
    if (name.empty()) fail(kBuild, field + ".name", "a scene name cannot be empty");
    // Checked before the push, so a name is compared with the earlier entries and not with itself.
    if (list.indexOf(name) >= 0)
      fail(kBuild, field + ".name", "scene '" + name + "' is listed twice");
    // Index i must mean the same scene in names and files, so both grow once per pass.
    list.names.push_back(name);
    list.files.push_back(
        contentFile(required(scene, "file", kBuild, field + ".file"), kBuild, field + ".file"));
  }
}

void readExecutionOrder(const Json& order, BuildList& list) {
  requireObject(order, kBuild, "executionOrder", "object of script type -> integer");
  for (const auto& [type, value] : order.members())
    list.executionOrder[std::string(type)] =
        readInteger(value, kBuild, "executionOrder." + std::string(type));
}

}  // namespace

BuildList readBuildList(const std::filesystem::path& dir) {
  JsonDoc doc = readJsonFile(dir, kBuildFile, kBuild, "");
  const Json& build = doc.root();
  requireObject(build, kBuild, "", "build list {\"scenes\": [...]}");
  onlyKeys(build, {"scenes", "executionOrder"}, kBuild, "");
  BuildList list;
  readScenes(required(build, "scenes", kBuild, "scenes"), list);
  if (const Json* order = member(build, "executionOrder")) readExecutionOrder(*order, list);
  return list;
}

}  // namespace dv::engine::loader
