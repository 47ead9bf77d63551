/*
 * Answers questions about registered types by creating one instance of a type on first need and
 * keeping it for later calls. Component questions go through component(), script questions through
 * accepts(), each with its own map keyed by the type's address. A type must therefore stay at the
 * same address while the probes are in use.
 */
#include "engine/content/probes.h"

#include <utility>

namespace dv::engine::loader {

// operator[] adds an empty pointer for a type not seen before, which the next line fills.
Component& TypeProbes::component(const ComponentType& type) {
  auto& probe = components_[&type];
  if (!probe) probe = type.create();
  return *probe;
}

ComponentKind TypeProbes::kindOf(const ComponentType& type) { return component(type).kind(); }

bool TypeProbes::hasBindingList(const ComponentType& type, std::string_view list) {
  return component(type).bindings(list) != nullptr;
}

bool TypeProbes::accepts(const ScriptFilter& filter, const ScriptType& type) {
  auto& probe = scripts_[&type];
  if (!probe) probe = type.create();
  // An empty filter accepts no script; calling it would throw.
  return filter && filter(*probe);
}

// Tries the filter on every registered script type. When none passes, the fallback words still
// complete a message such as "has no script that this field accepts".
std::string TypeProbes::acceptedTypes(const ScriptFilter& filter) {
  std::string names;
  for (const auto& [name, type] : scriptTypes().all())
    if (accepts(filter, type)) names += (names.empty() ? "" : " or ") + name;
  return names.empty() ? "that this field accepts" : names;
}

// Gives nothing for a name outside the table. A new component type that fields can refer to needs
// a row here, or resolving such a reference fails.
std::optional<ComponentKind> handleKind(std::string_view typeName) {
  static const std::pair<std::string_view, ComponentKind> kKinds[] = {
      {kComponentName<SoundSource>, ComponentKind::Sound},
      {kComponentName<AnimationPlayer>, ComponentKind::Animation},
      {kComponentName<Body>, ComponentKind::Body},
      {kComponentName<Collider>, ComponentKind::Collider},
      {kComponentName<UiRect>, ComponentKind::UiRect},
      {kComponentName<UiText>, ComponentKind::UiText},
      {kComponentName<UiImage>, ComponentKind::UiImage},
      {kComponentName<UiButton>, ComponentKind::UiButton},
      {kComponentName<UiInputField>, ComponentKind::UiInputField},
      {kComponentName<Mesh>, ComponentKind::Mesh},
      {kComponentName<Camera>, ComponentKind::Camera},
      {kComponentName<Light>, ComponentKind::Light},
      {kComponentName<ParticleEffect>, ComponentKind::Particles},
      {kComponentName<Label3D>, ComponentKind::Label3D},
  };
  for (const auto& [name, kind] : kKinds)
    if (name == typeName) return kind;
  return std::nullopt;
}

}  // namespace dv::engine::loader
