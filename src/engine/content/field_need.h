// What a field asks of the value written for it, whether a script or a component owns the field.
#pragma once

#include <functional>
#include <string_view>

#include "platform/fields.h"

namespace dv::engine::loader {

struct FieldNeed {
  FieldKind kind;
  FieldKind element;          // for lists
  std::string_view typeName;  // the field's own, or a constant
  const std::function<bool(const SceneScript&)>* acceptsScript;
  const std::optional<FieldRange>* range = nullptr;
};

template <class Base>
FieldNeed needOf(const FieldInfo<Base>& f) {
  return {f.kind, f.elementKind, f.typeName, &f.acceptsScript, &f.range};
}

// The need of one element of a list field.
inline FieldNeed elementOf(const FieldNeed& list) {
  std::string_view name = list.typeName;
  if (name.starts_with("list of ")) name.remove_prefix(8);
  return {list.element, list.element, name, list.acceptsScript};
}

}  // namespace dv::engine::loader
