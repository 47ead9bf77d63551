/*
 * Loads the content folder and turns the loader's thrown LoadFailure into returned errors, so that
 * no such failure leaves these entry points. The build list has to be loaded before a scene is
 * prepared, because the scene's file is looked up in it by name. Preparing reads the scene's files
 * into nodes, then resolves those nodes into a shared, read-only SceneDoc.
 */
#include "engine/content/content.h"

#include <set>

#include "engine/content/build_list.h"
#include "engine/content/config.h"
#include "engine/content/looks_file.h"
#include "engine/content/resolve.h"

namespace dv::engine {

// Empty parts drop out: with both set it reads "a.json: object 'Car/Door', field 'size': message",
// without an object "a.json: field 'size': message".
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
    // Assigned once the read has succeeded, so a build list that fails to parse leaves the former
    // one in place.
    build_ = loader::readBuildList(dir_);
    loader::readLooks(dir_, looks_);
    return std::nullopt;
  } catch (const loader::LoadFailure& f) {
    return f.error;
  }
}

std::optional<ContentError> Content::loadConfig() {
  try {
    config_ = loader::readConfig(dir_);
    return std::nullopt;
  } catch (const loader::LoadFailure& f) {
    return f.error;
  }
}

const std::string& Content::config(std::string_view name) const {
  // Static, so that the reference returned for an unknown name stays valid.
  static const std::string kNone;
  auto it = config_.find(name);
  return it == config_.end() ? kNone : it->second;
}

std::shared_ptr<const SceneDoc> Content::prepare(std::string_view sceneName, ContentError& error) {
  ScenePreparation preparation(*this, sceneName);
  return preparation.read(error) ? preparation.resolve(error) : nullptr;
}

struct ScenePreparation::Work {
  Work(const Content& content, std::string_view name)
      : builder(content.dir(), probes),
        name(name),
        index(content.buildList().indexOf(name)),
        file(index < 0 ? "" : content.buildList().files[index]) {}
  // Members are initialised in this order: the builder's constructor is given the probes, and the
  // file is looked up with the index. For an unlisted name the index is -1 and the file stays
  // empty.
  loader::TypeProbes probes;
  loader::SceneBuilder builder;
  std::string name;
  int index;
  std::string file;
  std::vector<loader::DocNode> roots;
};

ScenePreparation::ScenePreparation(const Content& content, std::string_view sceneName)
    : work_(std::make_unique<Work>(content, sceneName)) {}

ScenePreparation::~ScenePreparation() = default;

bool ScenePreparation::read(ContentError& error) {
  try {
    if (work_->index < 0)
      loader::fail({loader::kBuildFile, ""}, "",
                   "scene '" + work_->name + "' is not in the build list");
    // The place passed along is the build list's entry for the file, such as "scenes[2].file" for
    // the third scene.
    work_->roots = work_->builder.readScene(work_->file, {loader::kBuildFile, ""},
                                            loader::indexed("scenes", work_->index) + ".file");
    return true;
  } catch (const loader::LoadFailure& f) {
    error = f.error;
    return false;
  }
}

std::shared_ptr<const SceneDoc> ScenePreparation::resolve(ContentError& error) {
  try {
    // The roots are moved out, so resolve works once, after a read that succeeded. The file names
    // are taken from the builder afterwards, as places made while loading only view them.
    SceneDoc doc = loader::resolveScene(std::move(work_->roots), work_->probes);
    doc.files = work_->builder.takeFileNames();
    return std::make_shared<const SceneDoc>(std::move(doc));
  } catch (const loader::LoadFailure& f) {
    error = f.error;
    return nullptr;
  }
}

std::vector<ContentError> Content::checkAll() {
  // Without a build list or configuration there is nothing sound to check scenes against, so
  // either error is returned alone. After that a broken scene adds its first error and the loop
  // goes on to the next.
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
