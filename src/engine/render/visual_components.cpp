// The visual components' own checks and activation, and their registration.
#include "engine/render/visual_components.h"

#include <array>
#include <cmath>
#include <string_view>

#include "engine/render/looks.h"
#include "engine/render/visual_system.h"

namespace dv::engine {

namespace {

// The field and message are built by the caller even when there is no fault, so neither may depend
// on the fault being real.
std::optional<ComponentProblem> problemIf(bool fault, std::string field, std::string message) {
  if (!fault) return std::nullopt;
  return ComponentProblem{std::move(field), std::move(message)};
}

// Height alone may be zero, so a flat {2, 0, 2} passes. A NaN fails every comparison and is
// refused.
bool positive(Vec3 v) { return v.x > 0 && v.y >= 0 && v.z > 0; }

template <std::size_t N>
bool oneOf(std::string_view value, const std::array<std::string_view, N>& names) {
  for (auto n : names)
    if (value == n) return true;
  return false;
}

// Without running Looks there is nothing to check the name against, so any name passes.
std::optional<ComponentProblem> unknownMaterial(const std::string& name) {
  const Looks* looks = Looks::current();
  return problemIf(looks && !looks->material(name), "material",
                   "no material is called '" + name + "' in materials.json");
}

}  // namespace

std::optional<ComponentProblem> MeshComponent::problem() const {
  // Equal emptiness means both are set or both are missing; exactly one must be given.
  if (shape.empty() == model.empty())
    return ComponentProblem{"shape", "a mesh names either a shape or a model, not both or none"};
  if (!positive(size)) return ComponentProblem{"size", "sizes must be positive"};
  // A model takes this branch and returns, so the shape and material checks below apply to
  // primitives only.
  if (!model.empty()) {
    if (!material.empty())
      return ComponentProblem{"material", "a model's parts carry their own materials"};
    const Looks* looks = Looks::current();
    return problemIf(looks && !looks->model(model), "model",
                     "no model is called '" + model + "' (content/models/" + model + ".json)");
  }
  if (!shapeNamed(shape))
    return ComponentProblem{"shape", "no shape is called '" + shape +
                                         "' (box, cylinder, sphere, capsule, plane, wedge, "
                                         "roundedBox)"};
  if (material.empty()) return ComponentProblem{"material", "a shape needs a material"};
  return unknownMaterial(material);
}

std::optional<ComponentProblem> CameraComponent::problem() const {
  // Testing the negated range also catches NaN, which `<= 1 || >= 179` would let through. The
  // limits themselves are refused.
  if (auto p = problemIf(!(fieldOfView > 1 && fieldOfView < 179), "fieldOfView",
                         "the field of view must lie between 1 and 179 degrees"))
    return p;
  return problemIf(!(near > 0 && far > near), "near",
                   "the near plane must be positive and nearer than the far plane");
}

// The system keeps a bare pointer to this camera, so every enter() needs a leave() before the
// camera is destroyed.
void CameraComponent::onActivated() {
  if (auto* v = VisualSystem::current()) v->enter(*this);
}
void CameraComponent::onDeactivated() {
  if (auto* v = VisualSystem::current()) v->leave(*this);
}
// Covers a camera destroyed while still active. After an ordinary deactivation the second leave()
// finds nothing to erase and does no harm. Inside a destructor the call reaches this class's own
// version, not an override.
CameraComponent::~CameraComponent() { onDeactivated(); }

std::optional<ComponentProblem> LightComponent::problem() const {
  constexpr std::array<std::string_view, 3> kKinds{kSun, kPoint, kSpot};
  if (!oneOf(lightKind, kKinds))
    return ComponentProblem{"kind", "a light is a \"sun\", a \"point\" or a \"spot\""};
  if (auto p = problemIf(intensity < 0 || range <= 0, "range",
                         "range must be positive and intensity not negative"))
    return p;
  return problemIf(!(spotAngle > 0 && spotAngle < 180), "spotAngle",
                   "the spot angle must lie between 0 and 180 degrees");
}

std::optional<ComponentProblem> ParticleComponent::problem() const {
  constexpr std::array<std::string_view, 3> kPresets{"smoke", "sparks", "exhaust"};
  if (!oneOf(preset, kPresets))
    return ComponentProblem{"preset", "a particle preset is \"smoke\", \"sparks\" or \"exhaust\""};
  return problemIf(rate < 0 || lifetime <= 0 || size <= 0 || duration < 0, "rate",
                   "rate and duration must not be negative, lifetime and size must be positive");
}

// Does nothing without a visual system or on an inactive object. Calling it on a playing effect
// restarts its clock from zero.
void ParticleComponent::play() {
  auto* v = VisualSystem::current();
  if (!v || !owner().activeInHierarchy()) return;
  playing_ = true;
  age_ = 0;
  v->play(*this);
}

// The flag is cleared even when no visual system runs, so isPlaying() is right either way. The age
// is left as it was until the next play().
void ParticleComponent::stop() {
  playing_ = false;
  if (auto* v = VisualSystem::current()) v->stop(*this);
}

// Runs at each activation, so such an effect starts afresh whenever its object becomes active
// again. Other effects stay stopped after a deactivation until play() is called.
void ParticleComponent::onActivated() {
  if (playOnAwake) play();
}
void ParticleComponent::onDeactivated() { stop(); }
// Removes the system's pointer to this effect before its memory goes.
ParticleComponent::~ParticleComponent() { stop(); }

std::optional<ComponentProblem> Label3DComponent::problem() const {
  return problemIf(!(size > 0), "size", "a label's size must be positive");
}

std::optional<ComponentProblem> EnvironmentComponent::problem() const {
  // The distances are checked only while fog is on; with it off, a start of 80 and an end of 10
  // pass.
  return problemIf(fog && !(fogStart >= 0 && fogEnd > fogStart), "fogEnd",
                   "fog must end farther than it starts");
}

// Joins at the back of the list while the front one counts, so a second environment takes over
// only once the first leaves.
void EnvironmentComponent::onActivated() {
  if (auto* v = VisualSystem::current()) v->enter(*this);
}
void EnvironmentComponent::onDeactivated() {
  if (auto* v = VisualSystem::current()) v->leave(*this);
}
EnvironmentComponent::~EnvironmentComponent() { onDeactivated(); }

void registerVisualComponents() {
  registerComponent<MeshComponent>("Mesh");
  registerComponent<CameraComponent>("Camera");
  registerComponent<LightComponent>("Light");
  registerComponent<ParticleComponent>("ParticleEffect");
  registerComponent<Label3DComponent>("Label3D");
  registerComponent<EnvironmentComponent>("Environment");
}

}  // namespace dv::engine
