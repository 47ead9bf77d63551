// The platform's visual handles and shared materials, answered by the running engine.
#include "engine/core/world.h"
#include "engine/render/gather.h"
#include "engine/render/looks.h"
#include "engine/render/visual_components.h"
#include "engine/render/visual_system.h"
#include "platform/components.h"
#include "platform/runtime.h"

namespace dv {

using namespace engine;

namespace {
// The text getters return references, so what they give for a missing part must outlive the call;
// a temporary string would dangle.
const std::string kEmpty;

// Finds the component behind a handle from its object, kind and slot, or null when there is none.
// Every call looks it up again and no pointer is kept here, so each accessor below must allow for
// null.
template <class C>
C* part(const ComponentHandle& h) {
  return World::current().component<C>(h.object(), C::kKind, h.slot());
}

// Reads `member` of the part, or `otherwise` when there is none.
template <class C, class M>
M read(const ComponentHandle& h, M C::*member, M otherwise) {
  // M is deduced from both the member and the fallback, so their types must match exactly: a float
  // field needs 0.0f, since a plain 0 would not compile.
  auto* c = part<C>(h);
  return c ? c->*member : otherwise;
}

// Without the part the value is dropped silently; a caller who needs to know asks exists() first.
template <class C, class M>
void write(const ComponentHandle& h, M C::*member, M value) {
  if (auto* c = part<C>(h)) c->*member = value;
}
}  // namespace

bool Mesh::exists() const { return part<MeshComponent>(*this) != nullptr; }
// The reference is to the component's own string, so a later setMaterial shows through it; copy
// the text to keep it.
const std::string& Mesh::material() const {
  auto* m = part<MeshComponent>(*this);
  return m ? m->material : kEmpty;
}
void Mesh::setMaterial(std::string_view material) {
  auto* m = part<MeshComponent>(*this);
  // A mesh with a model keeps its material, and an unknown name leaves the old one in place. With
  // no current Looks every name is unknown, so nothing changes.
  if (m && m->model.empty() && Materials::exists(material)) m->material = material;
}
bool Mesh::visible() const { return read(*this, &MeshComponent::visible, false); }
void Mesh::setVisible(bool visible) { write(*this, &MeshComponent::visible, visible); }

bool Camera::exists() const { return part<CameraComponent>(*this) != nullptr; }
bool Camera::enabled() const { return read(*this, &CameraComponent::enabled, false); }
void Camera::setEnabled(bool enabled) { write(*this, &CameraComponent::enabled, enabled); }
float Camera::fieldOfView() const { return read(*this, &CameraComponent::fieldOfView, 0.0f); }
// The engine:: prefix is needed: unqualified, the name would find this member instead of the free
// function.
float Camera::tanHalfView(float aspect) const { return engine::tanHalfView(fieldOfView(), aspect); }
void Camera::setFieldOfView(float degrees) {
  // Keeps half the angle within 0.5 to 89.5 degrees, where its tangent is positive and finite; 200
  // is stored as 179.
  write(*this, &CameraComponent::fieldOfView, clamp(degrees, 1.0f, 179.0f));
}
float Camera::depth() const { return read(*this, &CameraComponent::depth, 0.0f); }
// Gives an empty handle when there is no visual system or no camera is drawing.
Camera Camera::drawing() {
  const VisualSystem* visuals = VisualSystem::current();
  const CameraComponent* c = visuals ? visuals->drawingCamera() : nullptr;
  return c ? Camera(c->owner(), 0) : Camera();
}

bool Light::exists() const { return part<LightComponent>(*this) != nullptr; }
bool Light::enabled() const { return read(*this, &LightComponent::enabled, false); }
void Light::setEnabled(bool enabled) { write(*this, &LightComponent::enabled, enabled); }
Color Light::color() const { return read(*this, &LightComponent::color, Color{}); }
void Light::setColor(Color c) { write(*this, &LightComponent::color, c); }
float Light::intensity() const { return read(*this, &LightComponent::intensity, 0.0f); }
void Light::setIntensity(float intensity) {
  // Negative intensities become 0; there is no upper limit.
  write(*this, &LightComponent::intensity, intensity < 0 ? 0.0f : intensity);
}

bool ParticleEffect::exists() const { return part<ParticleComponent>(*this) != nullptr; }
void ParticleEffect::play() {
  if (auto* p = part<ParticleComponent>(*this)) p->play();
}
void ParticleEffect::stop() {
  if (auto* p = part<ParticleComponent>(*this)) p->stop();
}
bool ParticleEffect::isPlaying() const {
  auto* p = part<ParticleComponent>(*this);
  return p && p->isPlaying();
}

bool Label3D::exists() const { return part<Label3DComponent>(*this) != nullptr; }
const std::string& Label3D::text() const {
  auto* l = part<Label3DComponent>(*this);
  return l ? l->text : kEmpty;
}
void Label3D::setText(std::string_view text) {
  if (auto* l = part<Label3DComponent>(*this)) l->text = text;
}
Color Label3D::color() const { return read(*this, &Label3DComponent::color, Color{}); }
void Label3D::setColor(Color c) { write(*this, &Label3DComponent::color, c); }

bool Materials::exists(std::string_view name) {
  auto* looks = Looks::current();
  return looks && looks->material(name);
}
Color Materials::color(std::string_view name) {
  auto* looks = Looks::current();
  auto* m = looks ? looks->material(name) : nullptr;
  // An unknown material reads as opaque white.
  return m ? m->color : Color{1, 1, 1, 1};
}
void Materials::setColor(std::string_view name, Color c) {
  // Changes the look shared under this name, not one mesh's copy.
  if (auto* looks = Looks::current()) looks->setColor(name, c);
}

}  // namespace dv
