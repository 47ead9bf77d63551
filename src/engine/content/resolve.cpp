#include "engine/content/resolve.h"

#include <map>

#include "engine/content/field_need.h"
#include "engine/content/values.h"

namespace dv::engine::loader {

namespace {

// The objects in document order, each object's subtree one run of them: its children are the
// next object and, from each child, the object after that child's subtree.
struct FlatScene {
  std::vector<DocObject> objects;
  std::vector<int> ends;          // of each object's subtree: the index after its last descendant
  std::map<int, int> scopeRoots;  // prefab instance -> its root object

  // The children of `parent` in order, or the roots for -1, while `visit` returns false.
  template <class Visit>
  void children(int parent, Visit visit) const {
    int end = parent < 0 ? static_cast<int>(objects.size()) : ends[parent];
    for (int c = parent + 1; c < end; c = ends[c])
      if (visit(c)) return;
  }
  // Made only for messages and the places of references, in one allocation.
  std::string pathOf(int index) const {
    std::size_t size = 0;
    for (int p = index; p >= 0; p = objects[p].parent) size += objects[p].name.size() + 1;
    std::string path(size - 1, '/');
    for (int p = index; p >= 0; p = objects[p].parent) {
      const std::string& name = objects[p].name;
      size -= name.size() + 1;  // where the name starts, past the slash before it
      path.replace(size, name.size(), name);
    }
    return path;
  }
};

std::size_t countNodes(const std::vector<DocNode>& nodes) {
  std::size_t n = nodes.size();
  for (const DocNode& node : nodes) n += countNodes(node.children);
  return n;
}

void flatten(DocNode& node, int parent, FlatScene& flat) {
  int index = static_cast<int>(flat.objects.size());
  node.object.parent = parent;
  flat.objects.push_back(std::move(node.object));
  flat.ends.push_back(0);
  for (int scope : node.scopes) flat.scopeRoots[scope] = index;
  for (DocNode& child : node.children) flatten(child, index, flat);
  flat.ends[index] = static_cast<int>(flat.objects.size());
}

class Resolver {
 public:
  Resolver(FlatScene& flat, TypeProbes& probes)
      : flat_(flat), probes_(probes), noObjects_(flat.objects.size()) {}

  void resolveObject(int index) {
    for (DocComponent& c : flat_.objects[index].components) {
      resolveFields(c.fields, *c.type, index);
      for (DocBindingList& list : c.bindings) resolveBindings(list, *c.type, index);
      checkOwnRules(c, index);
    }
    for (DocScript& s : flat_.objects[index].scripts) resolveFields(s.fields, *s.type, index);
  }

 private:
  template <class Base>
  void resolveFields(std::vector<DocField>& fields, const TypeInfo<Base>& type, int owner) {
    for (DocField& f : fields)
      if (mayHoldRefs(f.value))
        resolveValue(f.value, needOf(*type.field(f.name)), {f.file, flat_.pathOf(owner)},
                     joinField(type.name, f.name));
  }

  static bool mayHoldRefs(const DocValue& value) {
    return std::holds_alternative<DocRef>(value.v) ||
           std::holds_alternative<std::vector<DocValue>>(value.v);
  }

  void resolveValue(DocValue& value, const FieldNeed& need, const Place& at,
                    const std::string& field) {
    if (auto* ref = std::get_if<DocRef>(&value.v)) return resolveRef(*ref, need, at, field);
    if (auto* list = std::get_if<std::vector<DocValue>>(&value.v))
      for (std::size_t i = 0; i < list->size(); ++i)
        resolveValue((*list)[i], elementOf(need), at, indexed(field, i));
  }

  void resolveRef(DocRef& ref, const FieldNeed& need, const Place& at, const std::string& field) {
    ref.object = find(ref, at, field);
    if (need.kind == FieldKind::Component) checkComponent(ref, need, at, field);
    if (need.kind == FieldKind::Script) checkScript(ref, need, at, field);
  }

  void checkComponent(const DocRef& ref, const FieldNeed& need, const Place& at,
                      const std::string& field) {
    auto kind = handleKind(need.typeName);
    if (!kind)
      fail(at, field, "the loader knows no component for '" + std::string(need.typeName) + "'");
    int count = 0;
    for (const DocComponent& c : flat_.objects[ref.object].components)
      count += probes_.kindOf(*c.type) == *kind;
    if (ref.slot < count) return;
    std::string slot = ref.slot ? " in slot " + std::to_string(ref.slot) : "";
    fail(at, field,
         "object '" + flat_.pathOf(ref.object) + "' has no " + std::string(need.typeName) + slot);
  }

  void checkScript(const DocRef& ref, const FieldNeed& need, const Place& at,
                   const std::string& field) {
    for (const DocScript& s : flat_.objects[ref.object].scripts)
      if (probes_.accepts(*need.acceptsScript, *s.type)) return;
    fail(at, field,
         "object '" + flat_.pathOf(ref.object) + "' has no script " +
             probes_.acceptedTypes(*need.acceptsScript));
  }

  // A fresh instance with the scene's values says what its field types cannot (an unknown sound
  // clip, lists that should match). References reach it empty: its rules are about plain values.
  void checkOwnRules(const DocComponent& c, int owner) {
    if (c.fields.empty() && c.bindings.empty()) return;  // a type's defaults keep its rules
    std::unique_ptr<Component> probe = c.type->create();
    for (const DocField& f : c.fields)
      c.type->field(f.name)->set(*probe, toFieldValue(f.value, noObjects_));
    for (const DocBindingList& list : c.bindings)
      probe->bindings(list.name)->resize(list.bindings.size());
    auto problem = probe->problem();
    if (!problem) return;
    std::string_view file = c.fields.empty() ? c.bindings[0].file : c.fields[0].file;
    for (const DocField& f : c.fields)
      if (f.name == problem->field) file = f.file;
    fail({file, flat_.pathOf(owner)}, c.type->name + "." + problem->field, problem->message);
  }

  void resolveBindings(DocBindingList& list, const ComponentType& type, int owner) {
    Place at{list.file, flat_.pathOf(owner)};
    for (std::size_t i = 0; i < list.bindings.size(); ++i) {
      DocBinding& b = list.bindings[i];
      std::string field = indexed(type.name + "." + list.name, i) + ".target";
      b.target.object = find(b.target, at, field);
      bool carries = false;
      for (const DocScript& s : flat_.objects[b.target.object].scripts)
        carries = carries || s.type->name == b.script;
      if (!carries)
        fail(at, field, "object '" + flat_.pathOf(b.target.object) + "' has no script " + b.script);
    }
  }

  // Mirrors the world's look-up whatever the active state: among same-named roots the first
  // that leads on, below that the first child of each name.
  int find(const DocRef& ref, const Place& at, const std::string& field) const {
    std::string_view path = ref.path;
    int found = -1;
    if (path == "." || path.starts_with("./")) {
      found = below(flat_.scopeRoots.at(ref.scope), path.substr(path.size() > 1 ? 2 : 1));
    } else {
      auto slash = path.find('/');
      std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
      flat_.children(-1, [&](int root) {
        if (flat_.objects[root].name != path.substr(0, slash)) return false;
        found = slash == std::string_view::npos ? root : below(root, rest);
        return found >= 0;
      });
    }
    if (found < 0) fail(at, field, "path '" + ref.path + "' resolves to nothing");
    return found;
  }

  int below(int from, std::string_view path) const {
    while (from >= 0 && !path.empty()) {
      auto slash = path.find('/');
      std::string_view name = path.substr(0, slash);
      int next = -1;
      flat_.children(from, [&](int c) {
        if (flat_.objects[c].name != name) return false;
        next = c;
        return true;
      });
      from = next;
      path = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    }
    return from;
  }

  FlatScene& flat_;
  TypeProbes& probes_;
  const std::vector<SceneObject> noObjects_;  // what references name in a probe: nothing
};

}  // namespace

SceneDoc resolveScene(std::vector<DocNode> roots, TypeProbes& probes) {
  FlatScene flat;
  // Sized once: moving a big scene's objects again at every growth of the lists costs more than
  // counting them.
  std::size_t count = countNodes(roots);
  flat.objects.reserve(count);
  flat.ends.reserve(count);
  for (DocNode& root : roots) flatten(root, -1, flat);
  Resolver resolver(flat, probes);
  for (std::size_t i = 0; i < flat.objects.size(); ++i) resolver.resolveObject(static_cast<int>(i));
  return SceneDoc{std::move(flat.objects)};
}

}  // namespace dv::engine::loader
