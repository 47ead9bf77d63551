#include "missions/vehicle_control.h"

#include "platform/fields.h"

namespace dv::missions {

void switchOffControl(SceneObject vehicle) {
  const auto* type = scriptTypes().find("MotorbikeControl");
  const auto* field = type ? type->field("activeControl") : nullptr;
  if (!field) return;
  for (std::size_t i = 0, n = vehicle.scriptCount(); i < n; ++i) {
    SceneScript* s = vehicle.scriptAt(i);
    if (s && type->isInstance(*s)) field->set(*s, FieldValue{false});
  }
}

}  // namespace dv::missions
