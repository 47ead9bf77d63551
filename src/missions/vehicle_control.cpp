/*
 * Looks up a script type and field by name, then walks the object tree writing false into each
 * match.
 */
#include "missions/vehicle_control.h"

#include "platform/fields.h"

namespace dv::missions {

namespace {
void switchOff(SceneObject o, const TypeInfo<SceneScript>& type,
               const FieldInfo<SceneScript>& field) {
  for (std::size_t i = 0, n = o.scriptCount(); i < n; ++i) {
    SceneScript* s = o.scriptAt(i);
    // The exact type test must come first, since the field's setter casts the script to that type
    // unchecked.
    if (s && type.isInstance(*s)) field.set(*s, FieldValue{false});
  }
  for (std::size_t i = 0, n = o.childCount(); i < n; ++i) switchOff(o.child(i), type, field);
}
}  // namespace

void switchOffControl(SceneObject vehicle) {
  const auto* type = scriptTypes().find("MotorbikeControl");
  const auto* field = type ? type->field("activeControl") : nullptr;
  if (field) switchOff(vehicle, *type, *field);
}

}  // namespace dv::missions
