// SceneObject handle operations: each resolves the handle and does nothing when it is empty.
#include "platform/scene_object.h"

#include "engine/core/world.h"
#include "platform/components.h"

namespace dv {

using engine::ObjectRecord;
using engine::Pose;
using engine::Transform;
using engine::World;

namespace {
// Lets name and tag return a reference even when the handle resolves to nothing.
const std::string kEmpty;
// Looked up on each call and not cached, so a handle speaks to whichever world is current at that
// moment.
World& world() { return World::current(); }
const ObjectRecord* rec(SceneObject o) { return world().record(o); }
const Transform* transformOf(SceneObject o) { return world().transform(o); }
}  // namespace

// Generation 0 answers false before any world is asked for.
bool SceneObject::valid() const { return generation_ != 0 && world().alive(*this); }

// The reference points into the object's record, so copy the string if it must outlast the object.
const std::string& SceneObject::name() const {
  auto* r = rec(*this);
  return r ? r->name : kEmpty;
}
const std::string& SceneObject::tag() const {
  auto* r = rec(*this);
  return r ? r->tag : kEmpty;
}
std::string SceneObject::path() const { return world().pathOf(*this); }

bool SceneObject::activeSelf() const {
  auto* r = rec(*this);
  return r && r->activeSelf;
}
// Reads a flag stored in the record and does not walk the ancestors, so it is only as fresh as the
// world keeps it.
bool SceneObject::activeInHierarchy() const {
  auto* r = rec(*this);
  return r && r->activeInHierarchy;
}
void SceneObject::setActive(bool active) { world().setActive(*this, active); }

SceneObject SceneObject::parent() const { return world().parentOf(*this); }
void SceneObject::setParent(SceneObject parent) { world().setParent(*this, parent); }
std::size_t SceneObject::childCount() const {
  auto* r = rec(*this);
  return r ? r->children.size() : 0;
}
// An index past the end gives an empty handle, as a dead parent does.
SceneObject SceneObject::child(std::size_t i) const {
  auto* r = rec(*this);
  return r && i < r->children.size() ? world().handleOf(r->children[i]) : SceneObject{};
}
SceneObject SceneObject::findChild(std::string_view path) const {
  return valid() ? world().findChild(*this, path) : SceneObject{};
}

Vec3 SceneObject::position() const { return world().worldPose(*this).position; }
void SceneObject::setPosition(Vec3 p) { world().setWorldPosition(*this, p); }
Quat SceneObject::rotation() const { return world().worldPose(*this).rotation; }
// Takes both from one pose look-up. On false, p and q are left as they were, so the caller must
// test the result before using them.
bool SceneObject::positionAndRotation(Vec3& p, Quat& q) const {
  World& w = world();
  if (!w.alive(*this)) return false;
  const Pose& pose = w.worldPose(*this);
  p = pose.position;
  q = pose.rotation;
  return true;
}
void SceneObject::setRotation(Quat q) { world().setWorldRotation(*this, q); }
void SceneObject::setPositionAndRotation(Vec3 p, const Quat& q) {
  world().setWorldPositionAndRotation(*this, p, q);
}
// Derived from the quaternion, so the angles read back may differ from those set while meaning the
// same rotation.
Vec3 SceneObject::eulerAngles() const { return rotation().eulerAngles(); }
void SceneObject::setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }

namespace {
// Edits a copy of the local pose and hands it back through setLocalPose, since the transform is
// read-only here and changes must pass through the world. Without a transform the edit never runs.
template <class Edit>
void editLocal(SceneObject o, Edit edit) {
  auto* t = transformOf(o);
  if (!t) return;
  Pose local = t->local;
  edit(local);
  world().setLocalPose(o, local);
}
}  // namespace

Vec3 SceneObject::localPosition() const {
  auto* t = transformOf(*this);
  return t ? t->local.position : Vec3{};
}
void SceneObject::setLocalPosition(Vec3 p) {
  editLocal(*this, [&](Pose& l) { l.position = p; });
}
Quat SceneObject::localRotation() const {
  auto* t = transformOf(*this);
  return t ? t->local.rotation : Quat{};
}
void SceneObject::setLocalRotation(Quat q) {
  // Normalised because the caller may pass a quaternion that is not of unit length.
  editLocal(*this, [&](Pose& l) { l.rotation = q.normalized(); });
}
Vec3 SceneObject::localEulerAngles() const { return localRotation().eulerAngles(); }
void SceneObject::setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }
// A handle without a transform gives Vec3{}, not the scale of one that an untouched object has.
Vec3 SceneObject::localScale() const {
  auto* t = transformOf(*this);
  return t ? t->local.scale : Vec3{};
}
void SceneObject::setLocalScale(Vec3 s) {
  editLocal(*this, [&](Pose& l) { l.scale = s; });
}

// The three directions are the world rotation applied to the base axes; a dead handle gives
// Vec3{}, so do not assume unit length.
Vec3 SceneObject::forward() const { return valid() ? rotation() * Vec3::forward() : Vec3{}; }
Vec3 SceneObject::right() const { return valid() ? rotation() * Vec3::right() : Vec3{}; }
Vec3 SceneObject::up() const { return valid() ? rotation() * Vec3::up() : Vec3{}; }

void SceneObject::rotate(Vec3 degrees) {
  // Multiplying on the right turns about the object's own axes, after the rotation it already has.
  // Renormalising keeps rounding errors from building up over many small turns.
  editLocal(*this, [&](Pose& l) { l.rotation = (l.rotation * Quat::euler(degrees)).normalized(); });
}
void SceneObject::rotateAbout(Vec3 ownAxis, float degrees) {
  editLocal(*this, [&](Pose& l) {
    l.rotation = (l.rotation * Quat::axisAngle(ownAxis, degrees)).normalized();
  });
}
void SceneObject::translate(Vec3 ownOffset) {
  // The offset is turned by the world rotation but not scaled: 2 along the object's forward axis
  // moves it 2 world units, whatever its scale.
  if (valid()) setPosition(position() + rotation() * ownOffset);
}
void SceneObject::lookAt(Vec3 target, Vec3 up) {
  // The direction runs from the object to the target, both in world space, and sets the world
  // rotation, so a parent's turn does not skew it.
  if (valid()) setRotation(lookRotation(target - position(), up));
}

void SceneObject::destroy() const { world().requestDestroy(*this); }

std::size_t SceneObject::scriptCount() const {
  auto* r = rec(*this);
  return r ? r->scripts.size() : 0;
}
// The record keeps ownership; the pointer is borrowed. Null past the end keeps a loop harmless
// when its count was read before scripts were removed, as in Binding::invoke.
SceneScript* SceneObject::scriptAt(std::size_t i) const {
  auto* r = rec(*this);
  return r && i < r->scripts.size() ? r->scripts[i].get() : nullptr;
}
void SceneObject::removeScript(SceneScript* script) const {
  world().requestRemoveScript(*this, script);
}

// This and the accessors below only pair the object with a slot. Nothing is looked up here, so
// getting a handle back does not show that the component exists.
SoundSource SceneObject::sound(int slot) const { return {*this, slot}; }
AnimationPlayer SceneObject::animation() const { return {*this, 0}; }
Body SceneObject::body() const { return {*this, 0}; }
Collider SceneObject::collider(int slot) const { return {*this, slot}; }
UiRect SceneObject::rect() const { return {*this, 0}; }
UiText SceneObject::text() const { return {*this, 0}; }
UiImage SceneObject::image() const { return {*this, 0}; }
UiButton SceneObject::button() const { return {*this, 0}; }
UiInputField SceneObject::inputField() const { return {*this, 0}; }
Mesh SceneObject::mesh(int slot) const { return {*this, slot}; }
Camera SceneObject::camera() const { return {*this, 0}; }
Light SceneObject::light(int slot) const { return {*this, slot}; }
ParticleEffect SceneObject::particles(int slot) const { return {*this, slot}; }
Label3D SceneObject::label3D() const { return {*this, 0}; }

// Searches from the current world, where findChild starts from an object.
SceneObject findObject(std::string_view path) { return world().find(path); }
SceneObject findWithTag(std::string_view tag) { return world().findWithTag(tag); }

}  // namespace dv
