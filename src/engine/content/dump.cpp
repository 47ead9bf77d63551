/*
 * Walks the current world from an object or from all its roots and writes what it finds as JSON.
 * Each object's record gives its flags, components, scripts and children, and the type registries
 * give the names and getters for the fields. Keys keep the order they are inserted in, so the
 * order of the statements here is the order of the output. Numbers are tidied on the way, so that
 * equal values print alike and dumps can be compared.
 */
#include "engine/content/dump.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/number_text.h"
#include "engine/core/world.h"

namespace dv::engine {

namespace {

using Ordered = nlohmann::ordered_json;

// Whole numbers print as integers; values held as floats print as the shortest text that reads
// back as that float, not as the digits of its widened double.
Ordered number(double d) {
  // Below 1e15 a whole double fits a 64-bit integer exactly, so 3.0 prints as 3 and negative zero
  // as 0.
  if (std::trunc(d) == d && std::fabs(d) < 1e15) return static_cast<std::int64_t>(d);
  // Written as a negation so that NaN takes this way out too; JSON output shows NaN and infinity
  // as null. Testing the range first also keeps the cast to float defined. A double that no float
  // equals, such as 0.1 itself, is returned unchanged.
  if (!(std::fabs(d) <= FLT_MAX) || static_cast<double>(static_cast<float>(d)) != d) return d;
  // The float nearest 0.1 widens to 0.10000000149011612. Its shortest text is "0.1", and reading
  // that back as a double makes the output 0.1.
  return std::strtod(shortestText(static_cast<float>(d)).c_str(), nullptr);
}

Ordered numbers(std::initializer_list<float> values) {
  Ordered array = Ordered::array();
  for (float v : values) array.push_back(number(v));
  return array;
}

Ordered degrees(Vec3 d) { return numbers({d.x, d.y, d.z}); }

Ordered valueJson(const FieldValue& value) {
  return std::visit(
      [](const auto& v) -> Ordered {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<T, double>) {
          return number(v);
        } else if constexpr (std::is_same_v<T, Vec2>) {
          return numbers({v.x, v.y});
        } else if constexpr (std::is_same_v<T, Vec3>) {
          return numbers({v.x, v.y, v.z});
        } else if constexpr (std::is_same_v<T, Color>) {
          return numbers({v.r, v.g, v.b, v.a});
        } else if constexpr (std::is_same_v<T, RefValue>) {
          // A reference with slot 0 is written as the bare path; other slots need the object form
          // to tell them apart.
          if (v.slot == 0) return v.object.path();
          return {{"path", v.object.path()}, {"slot", v.slot}};
        } else if constexpr (std::is_same_v<T, FieldList>) {
          Ordered list = Ordered::array();
          for (const FieldValue& e : v) list.push_back(valueJson(e));
          return list;
        } else {
          return v;
        }
      },
      value.v);
}

template <class Base>
Ordered fieldsJson(const TypeInfo<Base>* type, const Base& instance) {
  // An instance whose type is not registered gives an empty object here, and a null name from
  // typeName.
  Ordered fields = Ordered::object();
  if (type)
    for (const auto& f : type->fields) fields[f.name] = valueJson(f.get(instance));
  return fields;
}

template <class Base>
Ordered typeName(const TypeInfo<Base>* type) {
  return type ? Ordered(type->name) : Ordered();
}

Ordered componentJson(const Component& c) {
  const ComponentType* type = componentTypes().typeOf(c);
  Ordered j = {{"type", typeName(type)}};
  // Fields sit beside "type" at the same level, whereas scriptJson nests them under "fields".
  // State is written last, so a state entry with a field's name replaces that field's value.
  j.update(fieldsJson(type, c));
  for (const auto& [name, value] : c.state()) j[name] = valueJson(value);
  return j;
}

Ordered scriptJson(const SceneScript& s) {
  const TypeInfo<SceneScript>* type = scriptTypes().typeOf(s);
  return {{"type", typeName(type)}, {"enabled", s.enabled()}, {"fields", fieldsJson(type, s)}};
}

Ordered objectJson(const World& world, SceneObject o) {
  const ObjectRecord* r = world.record(o);
  // This is how an empty handle becomes "null" in dumpJson.
  if (!r) return nullptr;
  Ordered j;
  j["path"] = world.pathOf(o);
  j["name"] = r->name;
  j["tag"] = r->tag;
  j["active"] = r->activeSelf;
  j["activeInHierarchy"] = r->activeInHierarchy;
  // Where the object is in the world, as `expect near` and `move` see it; scale stays local.
  Vec3 position = o.position();
  Vec3 scale = o.localScale();
  j["position"] = numbers({position.x, position.y, position.z});
  j["rotation"] = degrees(shownDegrees(o));
  j["scale"] = numbers({scale.x, scale.y, scale.z});
  j["components"] = Ordered::array();
  for (const auto& c : r->components) j["components"].push_back(componentJson(*c));
  j["scripts"] = Ordered::array();
  for (const auto& s : r->scripts) j["scripts"].push_back(scriptJson(*s));
  j["children"] = Ordered::array();
  // Children are written whole inside their parent, to any depth, in the order the record holds
  // them.
  for (auto child : r->children) j["children"].push_back(objectJson(world, world.handleOf(child)));
  return j;
}

std::string text(const Ordered& j) {
  // Text set at run time may not be valid UTF-8; it must not stop the dump.
  return j.dump(2, ' ', false, Ordered::error_handler_t::replace);
}

}  // namespace

// Euler angles read back from a rotation carry float noise (89.99999 for 90); thousandths of a
// degree are plenty for reading a dump.
Vec3 shownDegrees(SceneObject object) {
  auto thousandths = [](float d) {
    // Rounding can reach a full turn: 359.9996 becomes 360.0, which is written as 0 so that one
    // pose has one text. The sum is done in double to add no float error of its own.
    double r = std::round(d * 1000.0) / 1000.0;
    return static_cast<float>(r >= 360 ? 0 : r);
  };
  Vec3 euler = object.eulerAngles();
  return {thousandths(euler.x), thousandths(euler.y), thousandths(euler.z)};
}

std::string dumpJson(SceneObject object) { return text(objectJson(World::current(), object)); }

// The name is only printed; the objects come from the current world whatever name is passed.
std::string dumpSceneJson(std::string_view sceneName) {
  const World& world = World::current();
  Ordered objects = Ordered::array();
  for (auto root : world.roots()) objects.push_back(objectJson(world, world.handleOf(root)));
  return text({{"scene", sceneName}, {"objects", objects}});
}

}  // namespace dv::engine
