// Reads a scene file into a tree of objects, prefab instances expanded and their overrides
// applied. Nesting of objects and of prefabs and the number of objects are bounded, so no content
// can make the loader recurse or allocate without limit.
#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/json_read.h"
#include "engine/content/probes.h"
#include "engine/content/scene_doc.h"

namespace dv::engine::loader {

inline constexpr int kMaxObjectDepth = 200;
inline constexpr std::size_t kMaxPrefabNesting = 32;
inline constexpr std::size_t kMaxObjects = 100000;

struct DocNode {
  DocObject object;
  std::vector<DocNode> children;
  std::vector<int> scopes;  // the prefab instances whose root this is
};

class SceneBuilder {
 public:
  SceneBuilder(std::filesystem::path dir, TypeProbes& probes);
  // `at` and `field` say where the scene file is named.
  std::vector<DocNode> readScene(const std::string& file, const Place& at,
                                 const std::string& field);
  // The names of the files read, which the nodes' fields point into.
  std::deque<std::string> takeFileNames() { return std::move(names_); }

 private:
  // An entry of a list of objects, and what it is read in.
  struct Entry {
    std::string_view file;        // one of names_
    int scope;                    // the prefab instance "./" paths start from
    std::string_view parentPath;  // the Place of the entry's parent, alive while it is read
    std::string slot;             // "children[2]": names the entry while it has no name
    int depth;
    std::optional<std::string> rename;  // the instance's name, for the paths of faults
  };

  std::vector<DocNode> readEntries(const Json& list, const Entry& owner, std::string_view key,
                                   const Place& at);
  DocNode readEntry(const Json& j, const Entry& e);
  DocNode readObject(const Json& j, const Entry& e);
  DocNode readInstance(const Json& j, const Entry& e);
  void readMember(DocNode& node, std::string_view key, const Json& v, const Entry& e,
                  const Place& at);
  void applyOverrides(DocNode& root, const Json& instance, const Entry& e, const std::string& path);
  void enterPrefab(const std::string& prefab, const Place& at);
  const Json& load(const std::string& file, const Place& at, const std::string& field);
  std::string_view nameOf(const std::string& file);

  std::filesystem::path dir_;
  TypeProbes& probes_;
  std::map<std::string, JsonDoc, std::less<>> files_;
  std::deque<std::string> names_;
  std::vector<std::string> prefabChain_;  // the prefabs being read, outermost first
  int nextScope_ = 0;
  std::size_t objectCount_ = 0;
};

}  // namespace dv::engine::loader
