/*
 * Reads the properties an object holds itself and applies single override keys to an object
 * already built. Plain objects and overrides both go through readProperty, so a property added
 * there works in both.
 */
#include "engine/content/properties.h"

#include "engine/content/values.h"

namespace dv::engine::loader {

std::optional<std::string> nameFault(std::string_view name) {
  if (name.empty()) return "a name cannot be empty";
  if (name.find('/') != std::string_view::npos) return "a name cannot contain '/'";
  // "." and ".." are steps of a path, and a control character cannot be typed into one.
  if (name == "." || name == "..") return "a name cannot be '" + std::string(name) + "'";
  // The cast matters where char is signed: the UTF-8 byte 0xC3 would be -61 there, and so be taken
  // for a control character.
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      return "a name cannot contain a control character (a newline, a tab, NUL, ...)";
  return std::nullopt;
}

std::string readName(const Json& v, const Place& at, std::string_view field) {
  std::string name = readString(v, at, field);
  if (auto fault = nameFault(name)) fail(at, std::string(field), std::move(*fault));
  return name;
}

// Returns false with the object untouched, which lets the caller try its own keys next.
bool readProperty(DocObject& o, std::string_view key, const Json& v, const Place& at) {
  if (key == "name")
    o.name = readName(v, at, key);
  else if (key == "tag")
    o.tag = readString(v, at, key);
  else if (key == "active")
    o.active = readBool(v, at, key);
  else if (key == "position")
    o.position = readVec3(v, at, key);
  else if (key == "rotation")
    o.rotation = readVec3(v, at, key);
  else if (key == "scale")
    o.scale = readVec3(v, at, key);
  else
    return false;
  return true;
}

// Here "components" and "scripts" are objects of patches, not the lists a plain object has.
// "children" is not accepted, so an override cannot change the shape of the tree.
void applyOverride(DocObject& o, std::string_view key, const Json& v, const PartSite& s) {
  if (readProperty(o, key, v, s.at)) return;
  if (key == "components") return patchComponents(o.components, v, s);
  if (key == "scripts") return patchScripts(o.scripts, v, s);
  fail(s.at, std::string(key), "unknown field of an override");
}

}  // namespace dv::engine::loader
