// A prepared scene: every object in document order with its components, scripts, field values and
// bindings, every reference already resolved to the index of the object it names.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/component.h"
#include "platform/fields.h"
#include "platform/math.h"

namespace dv::engine {

using ScriptType = TypeInfo<SceneScript>;

// A reference as written (a path, read from the scene root or, with scope, from the root of that
// prefab instance), and once resolved the object's index in SceneDoc::objects.
struct DocRef {
  std::string path;
  int scope = 0;
  int slot = 0;
  int object = -1;
};

struct DocValue {
  std::variant<std::monostate, bool, double, std::string, Vec2, Vec3, Color, DocRef,
               std::vector<DocValue>>
      v;
};

struct DocField {
  std::string_view name;  // the type's own field name, registered for the process
  DocValue value;
  std::string_view file;  // where the value was written, one of SceneDoc::files
};

struct DocBinding {
  DocRef target;
  std::string script;
  std::string action;
};

struct DocBindingList {
  std::string name;
  std::vector<DocBinding> bindings;
  std::string_view file;  // one of SceneDoc::files
};

struct DocComponent {
  const ComponentType* type = nullptr;
  std::vector<DocField> fields;
  std::vector<DocBindingList> bindings;
};

struct DocScript {
  const ScriptType* type = nullptr;
  bool enabled = true;
  std::vector<DocField> fields;
};

struct DocObject {
  std::string name;
  std::string tag = "Untagged";
  bool active = true;
  Vec3 position;
  Vec3 rotation;  // Euler degrees
  Vec3 scale = Vec3::one();
  std::vector<DocComponent> components;
  std::vector<DocScript> scripts;
  int parent = -1;
};

struct SceneDoc {
  std::vector<DocObject> objects;  // parents before their children
  std::deque<std::string> files;   // the names of the files read, in place as the doc moves
};

}  // namespace dv::engine
