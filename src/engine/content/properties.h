// An object's own properties (name, tag, active flag, pose) and the overrides that change an
// object of a prefab instance: those properties and the values of its components and scripts.
#pragma once

#include <optional>
#include <string>

#include "engine/content/parts.h"

namespace dv::engine::loader {

// What keeps a name from being one that a path can reach, or nothing.
std::optional<std::string> nameFault(std::string_view name);
// A name that a path can reach: not empty, no '/'.
std::string readName(const Json& v, const Place& at, std::string_view field);
// False when the key is not one of the properties.
bool readProperty(DocObject& object, std::string_view key, const Json& v, const Place& at);
// One key of an override: a property, "components" or "scripts".
void applyOverride(DocObject& object, std::string_view key, const Json& v, const PartSite& site);

}  // namespace dv::engine::loader
