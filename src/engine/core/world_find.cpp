// The world's look-ups by path, tag and kind of component, and paths of objects.
#include "engine/core/world.h"

namespace dv::engine {

namespace {
// Splits "a/b/c" into its first name and the rest.
std::pair<std::string_view, std::string_view> splitFirst(std::string_view path) {
  // An empty rest is what ends the walks below. "a/" splits the same way as "a", so a trailing
  // slash changes nothing.
  auto slash = path.find('/');
  if (slash == std::string_view::npos) return {path, {}};
  return {path.substr(0, slash), path.substr(slash + 1)};
}
}  // namespace

// Each step takes the first child of that name, active or not, and does not go back to try a
// same-named sibling. An empty path gives `from` itself.
SceneObject World::findChild(SceneObject from, std::string_view path) const {
  SceneObject at = from;
  while (!path.empty()) {
    auto [name, rest] = splitFirst(path);
    const ObjectRecord* r = record(at);
    if (!r) return {};
    SceneObject next;
    for (auto c : r->children)
      if (objects_[c].name == name) {
        next = handleOf(c);
        break;
      }
    if (!next) return {};
    at = next;
    path = rest;
  }
  return at;
}

SceneObject World::find(std::string_view path) const {
  auto [first, rest] = splitFirst(path);
  // Among same-named objects, the first active one whose path leads on wins.
  for (auto root : roots_) {
    const ObjectRecord& r = objects_[root];
    if (r.name != first || !r.activeInHierarchy) continue;
    SceneObject at = handleOf(root);
    bool ok = true;
    std::string_view p = rest;
    // Below a root each step takes the first active child of the name. When a step finds none,
    // `ok` ends the walk and the next root is tried: with two active roots "A", only the second
    // holding "b", "A/b" is found under the second.
    while (ok && !p.empty()) {
      auto [name, more] = splitFirst(p);
      SceneObject next;
      for (auto c : record(at)->children)
        if (objects_[c].name == name && objects_[c].activeInHierarchy) {
          next = handleOf(c);
          break;
        }
      ok = static_cast<bool>(next);
      at = next;
      p = more;
    }
    if (ok) return at;
  }
  return {};
}

SceneObject World::findAny(std::string_view path) const {
  auto [first, rest] = splitFirst(path);
  for (auto root : roots_)
    if (objects_[root].name == first)
      if (SceneObject found = rest.empty() ? handleOf(root) : findChild(handleOf(root), rest))
        return found;
  return {};
}

SceneObject World::findWithTag(std::string_view tag) const {
  SceneObject found;
  // Filled in reverse so that pops come in document order: roots 1 and 2, with 3 and 4 under 1,
  // are visited as 1, 3, 4, 2.
  std::vector<std::uint32_t> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    std::uint32_t i = stack.back();
    stack.pop_back();
    const ObjectRecord& r = objects_[i];
    // Skipping here leaves the children unpushed, which drops the whole branch.
    if (!r.activeInHierarchy) continue;
    if (r.tag == tag) return handleOf(i);
    stack.insert(stack.end(), r.children.rbegin(), r.children.rend());
  }
  return found;
}

std::string World::pathOf(SceneObject o) const {
  const ObjectRecord* r = record(o);
  if (!r) return {};
  std::string path = r->name;
  for (auto p = transforms_[o.index()].parent; p != kNoObject; p = transforms_[p].parent)
    path = objects_[p].name + "/" + path;
  return path;
}

Component* World::component(SceneObject o, ComponentKind kind, int slot) const {
  const ObjectRecord* r = record(o);
  if (!r || slot < 0) return nullptr;
  // `slot` counts down only on a matching kind, as && stops short otherwise. For kinds X, Y, X and
  // slot 1, the first X lowers it to 0 and the second X is returned.
  for (auto& c : r->components)
    if (c->kind() == kind && slot-- == 0) return c.get();
  return nullptr;
}

void World::forEachObject(const std::function<void(SceneObject)>& visit) const {
  std::vector<std::uint32_t> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    std::uint32_t i = stack.back();
    stack.pop_back();
    visit(handleOf(i));
    // Children are read after the visit and the stack holds bare slot indices, so the tree must
    // stay as it is during the walk.
    const auto& children = objects_[i].children;
    stack.insert(stack.end(), children.rbegin(), children.rend());
  }
}

}  // namespace dv::engine
