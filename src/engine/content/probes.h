// Facts about registered types that only an instance can tell: a component type's kind and its
// binding lists, and whether a script reference accepts a script type. One instance of each type
// is made on first need and asked from then on.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/scene_doc.h"

namespace dv::engine::loader {

using ScriptFilter = std::function<bool(const SceneScript&)>;

class TypeProbes {
 public:
  ComponentKind kindOf(const ComponentType& type);
  bool hasBindingList(const ComponentType& type, std::string_view list);
  bool accepts(const ScriptFilter& filter, const ScriptType& type);
  // The script types a reference accepts, for messages: "Siren or PoliceSiren".
  std::string acceptedTypes(const ScriptFilter& filter);

 private:
  Component& component(const ComponentType& type);

  std::map<const ComponentType*, std::unique_ptr<Component>> components_;
  std::map<const ScriptType*, std::unique_ptr<SceneScript>> scripts_;
};

// The component kind behind a handle type's name in field tables ("UI text"), if any.
std::optional<ComponentKind> handleKind(std::string_view typeName);

}  // namespace dv::engine::loader
