// Field values as content writes them, read for the field they are given to: numbers, vectors,
// colours, strings, references (paths, with a slot for components) and lists of these.
#pragma once

#include <string>
#include <vector>

#include "engine/content/field_need.h"
#include "engine/content/json_read.h"
#include "engine/content/scene_doc.h"

namespace dv::engine::loader {

// Where a value is read: its place and field, and the prefab instance whose root "./" paths
// start from (0 in a scene file, where they are refused).
// The field's name is made only for a message: `owner` and `field` stay as written.
struct ValueSite {
  const Place& at;
  std::string_view owner;  // the type whose field it is ("BoxCollider"), or empty
  std::string_view field;
  int scope;
  // As messages name it: "BoxCollider.size[2]".
  std::string name() const;
};

DocValue readValue(const Json& v, const FieldNeed& need, const ValueSite& site);
// A path to an object, not yet resolved.
DocRef readPath(const Json& v, const ValueSite& site);
Vec3 readVec3(const Json& v, const Place& at, std::string_view field);
Color readColor(const Json& v, const Place& at, std::string_view field);
// A checked value as its field takes it, each reference naming objects[its index].
FieldValue toFieldValue(const DocValue& value, const std::vector<SceneObject>& objects);

}  // namespace dv::engine::loader
