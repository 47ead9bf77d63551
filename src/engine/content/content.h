// The game's content folder: the build list, scene files, prefabs and configuration. A scene is
// parsed and checked whole before anything of the running scene is touched, so a broken file is
// reported (file, object path, field) and the scene that was running goes on.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/looks.h"
#include "platform/scene_object.h"

namespace dv::engine {

class World;
class Component;

struct ContentError {
  std::string file;        // relative to the content folder
  std::string objectPath;  // empty when the error is not about one object
  std::string field;       // empty when not about one field
  std::string message;
  // "file: object 'path', field 'name': message"
  std::string text() const;
};

struct BuildList {
  std::vector<std::string> names;  // in build order
  std::vector<std::string> files;  // scene file of each name, relative to the content folder
  std::map<std::string, int, std::less<>> executionOrder;  // per script type
  // Index of the scene in the build list, or -1.
  int indexOf(std::string_view name) const;
};

// A parsed, checked scene ready to be created; opaque outside the loader.
struct SceneDoc;

class Content {
 public:
  explicit Content(std::filesystem::path dir);
  ~Content();

  const std::filesystem::path& dir() const { return dir_; }
  // Reads build.json, then the shared materials and models. Returns the error, if any; the list
  // read before then stays.
  std::optional<ContentError> loadBuildList();
  const BuildList& buildList() const { return build_; }
  // Reads config.json (a missing file configures nothing). Returns the error, if any.
  std::optional<ContentError> loadConfig();
  // A configured text, or the empty string.
  const std::string& config(std::string_view name) const;
  // The materials and models; the running ones while this content lives.
  Looks& looks() { return looks_; }

  // Parses and checks the scene of that build-list name.
  std::shared_ptr<const SceneDoc> prepare(std::string_view sceneName, ContentError& error);
  // Creates every object, component and script of a prepared scene and sets their fields; the
  // caller then starts the scene. Cannot fail: everything was checked by prepare. `world` must be
  // the current one, which component references are checked against.
  void instantiate(const SceneDoc& doc, World& world) const;
  const std::map<std::string, int, std::less<>>& executionOrder() const {
    return build_.executionOrder;
  }
  // Prepares every scene of the build list; the errors found.
  std::vector<ContentError> checkAll();

 private:
  std::filesystem::path dir_;
  BuildList build_;
  std::map<std::string, std::string, std::less<>> config_;
  Looks looks_;
};

// Content::prepare in two pieces, for a load that draws between them: the scene's files read
// (prefab instances expanded), then every reference resolved and every value checked.
class ScenePreparation {
 public:
  ScenePreparation(const Content& content, std::string_view sceneName);
  ~ScenePreparation();
  // False, with the error, when the files cannot be read.
  bool read(ContentError& error);
  // The scene read, resolved and checked; none, with the error, when it is broken.
  std::shared_ptr<const SceneDoc> resolve(ContentError& error);

 private:
  struct Work;
  std::unique_ptr<Work> work_;
};

// Content::instantiate in runs of objects, so that a load can draw its progress between them:
// every object first, then every part, then the values. Nothing else may touch the world until
// it is done.
class SceneInstantiation {
 public:
  SceneInstantiation(const Content& content, const SceneDoc& doc, World& world);
  // Up to `objects` objects' worth of the work; false once all of it is done.
  bool run(std::size_t objects);
  // The share of the work done, 0 to 1.
  float share() const;

 private:
  enum class Pass { Objects, Parts, Fields, Done };
  void runOne();

  const SceneDoc& doc_;
  World& world_;
  Pass pass_ = Pass::Objects;
  std::size_t next_ = 0;  // the object the pass is at
  std::vector<SceneObject> objects_;
  std::vector<Component*> components_;
  std::vector<SceneScript*> scripts_;
  std::size_t component_ = 0, script_ = 0;  // where the fields pass is in the lists
};

}  // namespace dv::engine
