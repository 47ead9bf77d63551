// Engine-side data of an object's components. Each engine folder defines its own component types,
// describes their fields with the same tables scripts use, and registers them by the type name
// that content writes ("BoxCollider", "SoundSource", "Text", ...).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/binding.h"
#include "engine/core/dense_pool.h"

#include "platform/fields.h"
#include "platform/scene_object.h"

namespace dv::engine {

enum class ComponentKind : std::uint8_t {
  Collider,
  Body,
  Sound,
  Animation,
  Canvas,
  UiRect,
  UiText,
  UiImage,
  UiButton,
  UiInputField,
  UiPointerEvents,
  Mesh,
  Camera,
  Light,
  Particles,
  Label3D,
  Environment,
  Vehicle,
};

class World;

// A fault in a component's values that its field types alone cannot show.
struct ComponentProblem {
  std::string field;
  std::string message;
};

class Component : public DenseAllocated {
 public:
  virtual ~Component() = default;
  virtual ComponentKind kind() const = 0;
  SceneObject owner() const { return owner_; }

  // The owner became active in hierarchy (also at scene start), or stopped being so (also just
  // before it is destroyed or its scene unloads). The world calls them strictly in turn.
  virtual void onActivated() {}
  virtual void onDeactivated() {}
  // The owner or one of its ancestors changed parent while the owner stayed active.
  virtual void onReparented() {}
  // Called once every component of the scene exists and every field is set, before activation.
  virtual void onSceneReady() {}
  // The named list of bindings this component fires ("onClick", "events", ...), or null; the
  // content loader fills it after checking each binding.
  virtual std::vector<Binding>* bindings(std::string_view /*list*/) { return nullptr; }
  // Checked by the content loader on the values a scene gives, before the scene loads.
  virtual std::optional<ComponentProblem> problem() const { return std::nullopt; }
  // What the dump shows after the fields: state that rules change at run time and content never
  // writes.
  virtual std::vector<std::pair<std::string, FieldValue>> state() const { return {}; }

 private:
  friend class World;
  SceneObject owner_;
  bool active_ = false;  // between the world's onActivated and onDeactivated
};

using ComponentType = TypeInfo<Component>;

// Every component type, by the name content uses.
inline TypeRegistry<Component>& componentTypes() {
  static TypeRegistry<Component> registry;
  return registry;
}

template <class T>
void registerComponent(std::string name) {
  componentTypes().add(describeType<Component, T>(std::move(name)));
}

}  // namespace dv::engine
