// A handle to one object of the loaded scene. It reads as empty once its object is destroyed or
// its scene unloaded; every operation on an empty handle does nothing and returns a neutral value,
// so a missing reference makes the step that needs it do nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math.h"

namespace dv {

class SceneScript;
class SoundSource;
class AnimationPlayer;
class Body;
class Collider;
class UiRect;
class UiText;
class UiImage;
class UiButton;
class UiInputField;
class Mesh;
class Camera;
class Light;
class ParticleEffect;
class Label3D;

class SceneObject {
 public:
  constexpr SceneObject() = default;
  constexpr SceneObject(std::uint32_t index, std::uint32_t generation)
      : index_(index), generation_(generation) {}

  // True while the object exists.
  bool valid() const;
  explicit operator bool() const { return valid(); }
  constexpr bool operator==(const SceneObject&) const = default;
  constexpr std::uint32_t index() const { return index_; }
  constexpr std::uint32_t generation() const { return generation_; }

  const std::string& name() const;
  const std::string& tag() const;
  // The slash-separated path from the scene root, as content and the console write it.
  std::string path() const;

  bool activeSelf() const;
  bool activeInHierarchy() const;
  void setActive(bool active);

  SceneObject parent() const;
  // Re-parents; the world pose is kept. An empty parent puts the object at the scene root.
  void setParent(SceneObject parent);
  std::size_t childCount() const;
  SceneObject child(std::size_t i) const;
  // A descendant by relative path ("Lights/SinyalSol"), found whatever its active state.
  SceneObject findChild(std::string_view path) const;

  Vec3 position() const;
  void setPosition(Vec3 p);
  Vec3 localPosition() const;
  void setLocalPosition(Vec3 p);
  Quat rotation() const;
  void setRotation(Quat q);
  // Sets the world pose in one change, as movers that write both every frame do. The rotation
  // comes by reference: by value it would arrive split in two registers.
  void setPositionAndRotation(Vec3 p, const Quat& q);
  // Reads both in one look-up; false, leaving p and q as they were, when the object is gone.
  bool positionAndRotation(Vec3& p, Quat& q) const;
  Quat localRotation() const;
  void setLocalRotation(Quat q);
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 degrees);
  Vec3 localEulerAngles() const;
  void setLocalEulerAngles(Vec3 degrees);
  Vec3 localScale() const;
  void setLocalScale(Vec3 s);

  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;
  // Turns by Euler degrees about the object's own axes.
  void rotate(Vec3 degrees);
  // Turns by degrees about one of the object's own axes.
  void rotateAbout(Vec3 ownAxis, float degrees);
  // Moves along the object's own axes.
  void translate(Vec3 ownOffset);
  void lookAt(Vec3 target, Vec3 up = Vec3::up());

  // Destroys the object and its children at the end of this frame.
  void destroy() const;

  std::size_t scriptCount() const;
  SceneScript* scriptAt(std::size_t i) const;
  // The first script of type T on this object, or null.
  template <class T>
  T* script() const {
    for (std::size_t i = 0, n = scriptCount(); i < n; ++i)
      if (auto* s = dynamic_cast<T*>(scriptAt(i))) return s;
    return nullptr;
  }
  // Detaches and deletes one script of this object (at the end of this frame).
  void removeScript(SceneScript* script) const;

  SoundSource sound(int slot = 0) const;
  AnimationPlayer animation() const;
  Body body() const;
  Collider collider(int slot = 0) const;
  UiRect rect() const;
  UiText text() const;
  UiImage image() const;
  UiButton button() const;
  UiInputField inputField() const;
  Mesh mesh(int slot = 0) const;
  Camera camera() const;
  Light light(int slot = 0) const;
  ParticleEffect particles(int slot = 0) const;
  Label3D label3D() const;

 private:
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;  // 0 is never a live generation
};

// Scene-wide look-ups; both find only objects active in hierarchy.
SceneObject findObject(std::string_view path);
SceneObject findWithTag(std::string_view tag);

}  // namespace dv
