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

// The active part of the stored car, or an empty handle (also when the reader does not know it).
inline SceneObject chosenCarPart(flow::CarRange range, std::string_view part) {
  auto path = flow::chosenCarPartPath(storedCar(), range, part);
  return path ? findObject(*path) : SceneObject{};
}

}  // namespace dv::vehicle
