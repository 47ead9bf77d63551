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

namespace dv::engine {

class World;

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
  // Prepares every scene of the build list; the errors found.
  std::vector<ContentError> checkAll();

 private:
  std::filesystem::path dir_;
  BuildList build_;
  std::map<std::string, std::string, std::less<>> config_;
  Looks looks_;
};

}  // namespace dv::engine
