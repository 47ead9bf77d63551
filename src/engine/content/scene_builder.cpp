/*
 * Builds the tree of a scene's objects from its JSON file and the prefabs it uses. readEntries
 * passes each list item to readEntry, which sends it to readObject or, when it has a "prefab" key,
 * to readInstance; both come back to readEntry for children and prefab contents. An Entry carries
 * down the file, scope, parent path, slot and depth. The builder shares its loaded files, object
 * count, scope counter and chain of open prefabs across the whole recursion. References keep their
 * paths, as resolveScene looks them up once the tree is complete.
 */
#include "engine/content/scene_builder.h"

#include <algorithm>

#include "engine/content/json_file.h"
#include "engine/content/parts.h"
#include "engine/content/properties.h"

namespace dv::engine::loader {

namespace {

// A descendant by a path of names below `root`, the first match at each step; or null.
DocNode* findBelow(DocNode& root, std::string_view path) {
  // Takes the first child of each name and never goes back to try a same-named sibling. An empty
  // path finds nothing, since no object has an empty name; the root is changed by the instance's
  // own keys instead.
  DocNode* at = &root;
  while (at) {
    auto slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    auto it = std::find_if(at->children.begin(), at->children.end(),
                           [&](const DocNode& c) { return c.object.name == name; });
    at = it == at->children.end() ? nullptr : &*it;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return at;
}

template <class Read>
void readArray(const Json& v, const Place& at, std::string_view key, const char* expected,
               Read read) {
  requireArray(v, at, key, expected);
  for (std::size_t i = 0; i < v.size(); ++i) read(v[i], indexed(key, i));
}

}  // namespace

SceneBuilder::SceneBuilder(std::filesystem::path dir, TypeProbes& probes)
    : dir_(std::move(dir)), probes_(probes) {}

std::vector<DocNode> SceneBuilder::readScene(const std::string& file, const Place& at,
                                             const std::string& field) {
  const Json& scene = load(file, at, field);
  Place top{file, ""};
  requireObject(scene, top, "", "scene {\"objects\": [...]}");
  onlyKeys(scene, {"objects"}, top, "");
  // The scene stands in as an owner at depth 0 with scope 0, so its root objects are at depth 1.
  Entry owner{nameOf(file), 0, "", "", 0, std::nullopt};
  return readEntries(required(scene, "objects", top, "objects"), owner, "objects", top);
}

std::vector<DocNode> SceneBuilder::readEntries(const Json& list, const Entry& owner,
                                               std::string_view key, const Place& at) {
  std::vector<DocNode> nodes;
  // Only an array is worth reserving for; readArray reports anything else.
  if (list.isArray()) nodes.reserve(list.size());
  readArray(list, at, key, "list of objects", [&](const Json& j, std::string slot) {
    nodes.push_back(readEntry(j, {owner.file, owner.scope, at.objectPath, std::move(slot),
                                  owner.depth + 1, std::nullopt}));
  });
  return nodes;
}

DocNode SceneBuilder::readEntry(const Json& j, const Entry& e) {
  // Both rare faults share one branch so that the Place, which copies the parent path, is not made
  // for good entries. requireObject throws if j is no object; otherwise the depth is at fault.
  if (!j.isObject() || e.depth > kMaxObjectDepth) {
    Place at{e.file, std::string(e.parentPath)};
    requireObject(j, at, e.slot, "object");
    fail(at, e.slot, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
  }
  return member(j, "prefab") ? readInstance(j, e) : readObject(j, e);
}

DocNode SceneBuilder::readObject(const Json& j, const Entry& e) {
  // Named by its place while it has no name; that path is made only for a fault.
  auto unnamed = [&] { return Place{e.file, joinPath(e.parentPath, e.slot)}; };
  // Only plain objects are counted. An instance adds none of its own, because its prefab's root is
  // counted when it is read here.
  if (++objectCount_ > kMaxObjects)
    fail(unnamed(), "", "more than " + std::to_string(kMaxObjects) + " objects in the scene");
  const Json* written = member(j, "name");
  if (!written || !written->isString() || nameFault(written->asString()))  // says which
    readName(required(j, "name", unnamed(), "name"), unnamed(), "name");
  DocNode node;
  std::string_view name = written->asString();
  // Error paths use the name the object will end up with: inside an instance that renames it, the
  // new name rather than the one written here.
  Place at{e.file, joinPath(e.parentPath, e.rename ? std::string_view(*e.rename) : name)};
  for (const auto& [key, v] : j.members()) readMember(node, key, v, e, at);
  return node;
}

void SceneBuilder::readMember(DocNode& node, std::string_view key, const Json& v, const Entry& e,
                              const Place& at) {
  DocObject& o = node.object;
  PartSite parts{at, e.scope, probes_};
  if (readProperty(o, key, v, at)) return;
  if (key == "components") {
    o.components.reserve(v.size());
    readArray(v, at, key, "list of components", [&](const Json& c, const std::string& field) {
      o.components.push_back(readComponent(c, field, parts));
    });
  } else if (key == "scripts") {
    o.scripts.reserve(v.size());
    readArray(v, at, key, "list of scripts", [&](const Json& s, const std::string& field) {
      o.scripts.push_back(readScript(s, field, parts));
    });
  } else if (key == "children") {
    // Children inherit the scope, so "./" paths at any depth of a prefab start from that prefab
    // instance's root.
    node.children = readEntries(v, e, key, at);
  } else {
    fail(at, std::string(key), "unknown field");
  }
}

// Reads the prefab's content in the instance's place, then applies the instance's keys to the
// result. A prefab's root may itself be an instance; the inner one is then finished first, and the
// outer one's overrides land on top.
DocNode SceneBuilder::readInstance(const Json& j, const Entry& e) {
  Place unnamed{e.file, joinPath(e.parentPath, e.slot)};
  std::optional<std::string> name = e.rename;
  if (const Json* own = member(j, "name")) {
    std::string ownName = readName(*own, unnamed, "name");
    // A name passed down from an outer instance wins in error paths, but the own name is still
    // read so that a bad one is reported.
    if (!name) name = ownName;
  }
  Place at{e.file, joinPath(e.parentPath, name.value_or(e.slot))};
  std::string prefab = contentFile(*member(j, "prefab"), at, "prefab");
  // Must come before the content is read: a prefab that contains itself would otherwise recurse.
  enterPrefab(prefab, at);
  const Json& content = load(prefab, at, "prefab");
  // Each instance gets a number of its own, even for the same prefab, so "./" paths in two copies
  // lead to two different roots.
  int scope = ++nextScope_;
  // The depth is passed on unchanged, because the prefab's root takes the instance's place in the
  // tree and is not its child.
  DocNode root = readEntry(content, {nameOf(prefab), scope, e.parentPath, e.slot, e.depth, name});
  prefabChain_.pop_back();
  // When a prefab's root is itself an instance, one node collects several scopes, the inner one
  // first.
  root.scopes.push_back(scope);
  // The instance's own name, or its outer instance's, is given by their overrides.
  applyOverrides(root, j, e, joinPath(e.parentPath, name.value_or(root.object.name)));
  return root;
}

// With a, b and c open, entering b again reports "b -> c -> b". Only open prefabs count, so using
// the same prefab twice side by side is no cycle. The caller pops the entry once the content is
// read.
void SceneBuilder::enterPrefab(const std::string& prefab, const Place& at) {
  auto repeat = std::find(prefabChain_.begin(), prefabChain_.end(), prefab);
  if (repeat != prefabChain_.end()) {
    std::string cycle;
    for (auto it = repeat; it != prefabChain_.end(); ++it) cycle += *it + " -> ";
    fail(at, "prefab", "prefab cycle: " + cycle + prefab);
  }
  if (prefabChain_.size() >= kMaxPrefabNesting)
    fail(at, "prefab", "prefabs nested deeper than " + std::to_string(kMaxPrefabNesting));
  prefabChain_.push_back(prefab);
}

void SceneBuilder::applyOverrides(DocNode& root, const Json& instance, const Entry& e,
                                  const std::string& path) {
  Place at{e.file, path};
  // Every target is found by the prefab's own names before any override renames one.
  std::vector<std::pair<DocNode*, const Json::Member*>> targets;
  if (const Json* overrides = member(instance, "overrides")) {
    requireObject(*overrides, at, "overrides", "object of overrides by path");
    for (const Json::Member& entry : overrides->members()) {
      DocNode* node = findBelow(root, entry.key);
      if (!node) fail(at, "overrides", "no object '" + std::string(entry.key) + "' in the prefab");
      requireObject(entry.value, {e.file, joinPath(at.objectPath, entry.key)}, "", "override");
      targets.emplace_back(node, &entry);
    }
  }
  // Uses the scope of the file that holds the instance, not that of the new one: a "./" path
  // written in an override starts where its neighbours in that file do.
  PartSite site{at, e.scope, probes_};
  for (const auto& [key, v] : instance.members())
    if (key != "prefab" && key != "overrides") applyOverride(root.object, key, v, site);
  for (const auto& [node, entry] : targets) {
    Place target{e.file, joinPath(at.objectPath, entry->key)};
    for (const auto& [key, v] : entry->value.members())
      applyOverride(node->object, key, v, {target, e.scope, probes_});
  }
}

// Keeps one copy of each file name and hands out views of it, so entries need not hold their own
// strings.
std::string_view SceneBuilder::nameOf(const std::string& file) {
  auto known = std::find(names_.begin(), names_.end(), file);
  return known != names_.end() ? *known : names_.emplace_back(file);
}

// Parses each file once per builder; a prefab used many times is read from the kept document. The
// place and field serve only to report a failed read.
const Json& SceneBuilder::load(const std::string& file, const Place& at, const std::string& field) {
  auto it = files_.find(file);
  if (it == files_.end()) it = files_.emplace(file, readJsonFile(dir_, file, at, field)).first;
  return it->second.root();
}

}  // namespace dv::engine::loader
