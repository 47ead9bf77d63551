// Handles to the components of scene objects: sound sources, animation players, physics bodies,
// colliders, the parts of UI elements and the visual parts (meshes, cameras, lights, particle
// effects, 3D labels). A handle names an object and the slot of its component
// of that type; like `SceneObject`, an empty or stale handle does nothing and reads neutral values.
#pragma once

#include <string>
#include <string_view>

#include "platform/math.h"
#include "platform/scene_object.h"

namespace dv {

class ComponentHandle {
 public:
  constexpr ComponentHandle() = default;
  constexpr ComponentHandle(SceneObject object, int slot) : object_(object), slot_(slot) {}
  SceneObject object() const { return object_; }
  int slot() const { return slot_; }
  constexpr bool operator==(const ComponentHandle&) const = default;

 protected:
  SceneObject object_;
  int slot_ = 0;
};

// Every handle type answers whether its component is there with `exists()`.
class SoundSource : public ComponentHandle {
 public:
  using ComponentHandle::ComponentHandle;
  bool exists() const;
  const std::string& clip() const;
  void setClip(std::string_view clip);
  float volume() const;
  void setVolume(float volume);
  bool loop() const;
  void setLoop(bool loop);
  // Playback rate, 0.1 to 4 (1 as recorded, 2 an octave up); the engine hum follows the car.
  float pitch() const;
  void setPitch(float pitch);
  // Starts the clip from its beginning, also when it is already playing.
  void play();
  void stop();
  bool isPlaying() const;
};

class AnimationPlayer : public ComponentHandle {
 public:
  using ComponentHandle::ComponentHandle;
  bool exists() const;
  // Plays the default clip from its start.
  void play();
  // Plays the named clip from its start; an unknown name changes nothing.
  void play(std::string_view clip);
  void stop();
  // The clip now playing, or the empty string.
  const std::string& currentClip() const;
  bool isPlaying() const;
  float clipTime() const;
  bool rootMotion() const;
  void setRootMotion(bool on);
  // The skeleton mapping the player's clips drive (a character look), by name.
  const std::string& avatar() const;
  void setAvatar(std::string_view avatar);
};

class Body : public ComponentHandle {
 public:
  using ComponentHandle::ComponentHandle;
  bool exists() const;
  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 v);
  // A kinematic body holds still where it is and follows only its transform; switching back
  // lets physics move it again from rest.
  bool isKinematic() const;
  void setKinematic(bool kinematic);
  float mass() const;
  void addForce(Vec3 force);
  void addImpulse(Vec3 impulse);
};

class Collider : public ComponentHandle {
 public:
  using ComponentHandle::ComponentHandle;
  bool exists() const;
  bool isTrigger() const;
  bool enabled() const;
  void setEnabled(bool enabled);
};

// The layout rectangle of a UI element, in reference-canvas pixels (2560 x 1440, y down).
class UiRect : public ComponentHandle {
 public:
  using ComponentHandle::ComponentHandle;
  bool exists() const;
  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);
  Vec2 size() const;
  void setSize(Vec2 s);
  // The element's rectangle on the screen: top-left corner and size, in screen pixels.
  Vec2 screenMin() const;
  Vec2 screenSize() const;
  // A screen point in the element's local coordinates (reference pixels from its pivot).
  Vec2 screenToLocal(Vec2 screenPoint) const;
  bool containsScreenPoint(Vec2 screenPoint) const;
};

class UiText : public ComponentHandle {
 public:
  using ComponentHandle::ComponentHandle;
  bool exists() const;
  const std::string& text() const;
  void setText(std::string_view text);
  Color color() const;
  void setColor(Color c);
};

class UiImage : public ComponentHandle {
 public:
  using ComponentHandle::ComponentHandle;
  bool exists() const;
  Color color() const;
  void setColor(Color c);
  float fillAmount() const;
  // Clamped to 0..1.
  void setFillAmount(float amount);
  const std::string& sprite() const;
  void setSprite(std::string_view sprite);
};

class UiButton : public ComponentHandle {
 public:
  using ComponentHandle::ComponentHandle;
  bool exists() const;
  bool interactable() const;
  void setInteractable(bool on);
};

class UiInputField : public ComponentHandle {
 public:
  using ComponentHandle::ComponentHandle;
  bool exists() const;
  const std::string& text() const;
  void setText(std::string_view text);
};

// A drawn shape or model. Its material is shared by name: see Materials in platform/runtime.h.
class Mesh : public ComponentHandle {
 public:
  using ComponentHandle::ComponentHandle;
  bool exists() const;
  const std::string& material() const;
  // An unknown material name changes nothing.
  void setMaterial(std::string_view material);
  bool visible() const;
  void setVisible(bool visible);
};

// Of the enabled cameras on active objects, the one with the highest depth draws.
class Camera : public ComponentHandle {
 public:
  using ComponentHandle::ComponentHandle;
  bool exists() const;
  bool enabled() const;
  void setEnabled(bool enabled);
  // Vertical, in degrees, at 16:9 and wider screens.
  float fieldOfView() const;
  void setFieldOfView(float degrees);
  // The tangent of half the vertical angle the view shows on a screen of this width over height:
  // a narrower screen than 16:9 sees more above and below, keeping 16:9's width of the world.
  float tanHalfView(float aspect) const;
  float depth() const;
  // The camera the view is drawn through this frame, or an empty handle when none draws.
  static Camera drawing();
};

class Light : public ComponentHandle {
 public:
  using ComponentHandle::ComponentHandle;
  bool exists() const;
  bool enabled() const;
  void setEnabled(bool enabled);
  Color color() const;
  void setColor(Color c);
  float intensity() const;
  void setIntensity(float intensity);
};

// Smoke, sparks or exhaust; runs on scaled time and only while its object is active.
class ParticleEffect : public ComponentHandle {
 public:
  using ComponentHandle::ComponentHandle;
  bool exists() const;
  // Starts the effect afresh, also when it is playing.
  void play();
  void stop();
  bool isPlaying() const;
};

// Text standing in the 3D world.
class Label3D : public ComponentHandle {
 public:
  using ComponentHandle::ComponentHandle;
  bool exists() const;
  const std::string& text() const;
  void setText(std::string_view text);
  Color color() const;
  void setColor(Color c);
};

}  // namespace dv
