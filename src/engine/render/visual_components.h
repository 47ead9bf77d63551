// The visual parts of scene objects: meshes, cameras, lights, particle effects, 3D text labels
// and the scene's environment (sky, fog). Headless they are data that scripts, the console and
// dumps read; the window's renderer draws them. Only objects active in hierarchy are drawn, so a
// lamp (a mesh with an emissive material) glows exactly while its object is active.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "platform/math.h"

namespace dv::engine {

// A primitive `shape` of `size` metres in `material`, or the composite `model` scaled by `size`.
class MeshComponent : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Mesh;
  std::string shape;
  Vec3 size{1, 1, 1};
  std::string model;
  std::string material;
  bool castShadows = true;
  bool visible = true;

  ComponentKind kind() const override { return kKind; }
  std::optional<ComponentProblem> problem() const override;
  static void describe(Describe<MeshComponent, Component>& d) {
    d.field("shape", &MeshComponent::shape)
        .field("size", &MeshComponent::size)
        .field("model", &MeshComponent::model)
        .field("material", &MeshComponent::material)
        .field("castShadows", &MeshComponent::castShadows)
        .field("visible", &MeshComponent::visible);
  }
};

// Looks along its object's +z. Of the enabled cameras on active objects the highest depth draws;
// among equal depths, the one active first.
class CameraComponent : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Camera;
  // The lens of a camera content leaves unset, and of the view drawn when no camera draws.
  static constexpr float kFieldOfView = 60;  // vertical, degrees
  static constexpr float kNear = 0.3f;       // metres
  static constexpr float kFar = 1000;        // metres
  float fieldOfView = kFieldOfView;
  float near = kNear;
  float far = kFar;
  float depth = 0;
  bool enabled = true;

  ComponentKind kind() const override { return kKind; }
  std::optional<ComponentProblem> problem() const override;
  void onActivated() override;
  void onDeactivated() override;
  ~CameraComponent() override;
  static void describe(Describe<CameraComponent, Component>& d) {
    d.field("fieldOfView", &CameraComponent::fieldOfView)
        .field("near", &CameraComponent::near)
        .field("far", &CameraComponent::far)
        .field("depth", &CameraComponent::depth)
        .field("enabled", &CameraComponent::enabled);
  }
};

// "sun" (shines along its object's +z, at most one casts shadows), "point" or "spot".
class LightComponent : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Light;
  static constexpr std::string_view kSun = "sun", kPoint = "point", kSpot = "spot";
  std::string lightKind = std::string(kPoint);
  Color color{1, 1, 1, 1};
  float intensity = 1;
  float range = 10;      // metres
  float spotAngle = 30;  // full cone, degrees
  bool shadows = false;
  bool enabled = true;
  bool night = false;  // shines only while the scene's lamps are lit (street lamps, headlights)

  ComponentKind kind() const override { return kKind; }
  std::optional<ComponentProblem> problem() const override;
  static void describe(Describe<LightComponent, Component>& d) {
    d.field("kind", &LightComponent::lightKind)
        .field("color", &LightComponent::color)
        .field("intensity", &LightComponent::intensity)
        .field("range", &LightComponent::range)
        .field("spotAngle", &LightComponent::spotAngle)
        .field("shadows", &LightComponent::shadows)
        .field("enabled", &LightComponent::enabled)
        .field("night", &LightComponent::night);
  }
};

// Smoke, sparks or exhaust, emitted from its object along +y. Runs on scaled time, so a paused
// game freezes it. A looping effect plays until stopped; one that does not loop emits for
// `duration` and ends once its last particle has faded.
class ParticleComponent : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Particles;
  std::string preset = "smoke";
  bool playOnAwake = false;
  bool loop = true;
  float duration = 1;     // seconds of emission when not looping
  float rate = 20;        // particles a second
  float lifetime = 1.5f;  // seconds
  float size = 0.5f;      // metres
  float speed = 1;        // metres a second
  Color color{0.6f, 0.6f, 0.6f, 0.8f};

  ComponentKind kind() const override { return kKind; }
  std::optional<ComponentProblem> problem() const override;
  void onActivated() override;
  void onDeactivated() override;
  ~ParticleComponent() override;

  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  // Scaled seconds since the effect last started.
  float age() const { return age_; }
  bool emitting() const { return playing_ && (loop || age_ < duration); }

  static void describe(Describe<ParticleComponent, Component>& d) {
    d.field("preset", &ParticleComponent::preset)
        .field("playOnAwake", &ParticleComponent::playOnAwake)
        .field("loop", &ParticleComponent::loop)
        .field("duration", &ParticleComponent::duration)
        .field("rate", &ParticleComponent::rate)
        .field("lifetime", &ParticleComponent::lifetime)
        .field("size", &ParticleComponent::size)
        .field("speed", &ParticleComponent::speed)
        .field("color", &ParticleComponent::color);
  }

 private:
  friend class VisualSystem;
  bool playing_ = false;
  float age_ = 0;
};

// Text standing in the world: reads along the object's +x with +y up, `size` metres a line.
class Label3DComponent : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Label3D;
  std::string text;
  float size = 0.3f;
  Color color{1, 1, 1, 1};

  ComponentKind kind() const override { return kKind; }
  std::optional<ComponentProblem> problem() const override;
  static void describe(Describe<Label3DComponent, Component>& d) {
    d.field("text", &Label3DComponent::text)
        .field("size", &Label3DComponent::size)
        .field("color", &Label3DComponent::color);
  }
};

// The scene's sky colour, ambient light and distance fog, and whether its lamps are lit (night:
// materials add their night glow, night lights shine); the one active first counts.
class EnvironmentComponent : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Environment;
  Color sky{0.53f, 0.72f, 0.9f, 1};
  Color ambient{0.35f, 0.38f, 0.42f, 1};
  bool fog = false;
  Color fogColor{0.7f, 0.75f, 0.8f, 1};
  float fogStart = 80;  // metres
  float fogEnd = 600;   // metres
  bool lampsLit = false;

  ComponentKind kind() const override { return kKind; }
  std::optional<ComponentProblem> problem() const override;
  void onActivated() override;
  void onDeactivated() override;
  ~EnvironmentComponent() override;
  static void describe(Describe<EnvironmentComponent, Component>& d) {
    d.field("sky", &EnvironmentComponent::sky)
        .field("ambient", &EnvironmentComponent::ambient)
        .field("fog", &EnvironmentComponent::fog)
        .field("fogColor", &EnvironmentComponent::fogColor)
        .field("fogStart", &EnvironmentComponent::fogStart)
        .field("fogEnd", &EnvironmentComponent::fogEnd)
        .field("lampsLit", &EnvironmentComponent::lampsLit);
  }
};

void registerVisualComponents();

}  // namespace dv::engine
