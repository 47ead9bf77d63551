// Finding the parts of the chosen police car by the stored "whichCar".
#pragma once

#include <string_view>

#include "flow/vocabulary.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"

namespace dv::vehicle {

inline int storedCar() { return settings().getInt(flow::keys::whichCar.name); }

// Whether a reader of that range knows the stored car at all.
inline bool knowsStoredCar(flow::CarRange range) {
  return flow::chosenCarPath(storedCar(), range).has_value();
}

// A part of the stored car, or an empty handle (also when the reader does not know the car, or
// the car is not active). The car must be active; its lamps and second camera are found off too,
// since they start switched off and are switched on later by the very scripts that look them up.
inline SceneObject chosenCarPart(flow::CarRange range, std::string_view part) {
  auto path = flow::chosenCarPath(storedCar(), range);
  return path ? findObject(*path).findChild(part) : SceneObject{};
}

}  // namespace dv::vehicle
