/*
 * Reads JSON into DocValues that fit the field they are meant for, and turns checked DocValues
 * into the FieldValues that a field is set from. readValue chooses a reader by the field's kind,
 * and readList calls it again for each element. A value of the wrong JSON shape breaks out of that
 * switch to one shared type failure. References remain paths at this stage: their object index is
 * filled in by the resolver, which has to run before toFieldValue.
 */
#include "engine/content/values.h"

namespace dv::engine::loader {

namespace {

bool isNumbers(const Json& v, std::size_t least, std::size_t most) {
  if (!v.isArray() || v.size() < least || v.size() > most) return false;
  for (const Json& e : v.items())
    if (!e.isNumber()) return false;
  return true;
}

// The field's name is made only when the number is refused.
float number(const Json& v, const ValueSite& s) {
  std::optional<float> f = floatOf(v);
  return f ? *f : readFloat(v, s.at, s.name());
}

float at(const Json& v, std::size_t i, const ValueSite& s) { return number(v[i], s); }

DocRef makeRef(std::string path, int slot, const ValueSite& s) {
  if (path.empty()) fail(s.at, s.name(), "empty path");
  // Scope 0 has no prefab root to start from. Only "." itself or a leading "./" counts: ".lamp" is
  // an ordinary name, looked up among the scene's roots.
  if ((path == "." || path.starts_with("./")) && s.scope == 0)
    fail(s.at, s.name(), "a path starting with './' is only for prefabs: '" + path + "'");
  // The object index keeps its default of -1 until the path is resolved.
  return {std::move(path), s.scope, slot};
}

// {"path": "Car/Sirens", "slot": 1}: the component in that slot of its kind.
DocRef readSlotRef(const Json& v, const ValueSite& s) {
  std::string field = s.name();
  onlyKeys(v, {"path", "slot"}, s.at, field);
  std::string path = readString(required(v, "path", s.at, field + ".path"), s.at, field + ".path");
  const Json* slot = member(v, "slot");
  int n = slot ? readInteger(*slot, s.at, field + ".slot") : 0;
  // The resolver only tests that the slot is below the number of matching components, so -1 would
  // pass there.
  if (n < 0) fail(s.at, field + ".slot", "a slot cannot be negative");
  return makeRef(std::move(path), n, s);
}

std::string referenceExpectation(const FieldNeed& need) {
  switch (need.kind) {
    case FieldKind::Component:
      return "path of an object with a " + std::string(need.typeName) + ", or null";
    case FieldKind::Script:
      return "path of an object with the script, or null";
    default:
      return "path of an object, or null";
  }
}

DocValue readReference(const Json& v, const FieldNeed& need, const ValueSite& s) {
  // Null becomes the empty alternative, which the resolver skips, so an unset reference is never
  // looked up.
  if (v.isNull()) return {};
  if (v.isString()) return {makeRef(std::string(v.asString()), 0, s)};
  // Only a component reference may use the object form; for the other kinds it ends in the type
  // failure below.
  if (v.isObject() && need.kind == FieldKind::Component) return {readSlotRef(v, s)};
  failType(s.at, s.name(), referenceExpectation(need), v);
}

DocValue readList(const Json& v, const FieldNeed& need, const ValueSite& s) {
  FieldNeed element = elementOf(need);
  std::vector<DocValue> list;
  list.reserve(v.size());
  for (std::size_t i = 0; i < v.size(); ++i)
    list.push_back(readValue(v[i], element, {s.at, s.owner, indexed(s.field, i), s.scope}));
  return {std::move(list)};
}

DocValue readNumber(const Json& v, const FieldNeed& need, const ValueSite& s) {
  double value = need.typeName == "integer" ? static_cast<double>(readInteger(v, s.at, s.name()))
                                            : static_cast<double>(number(v, s));
  // The range is a pointer to an optional, so both must be tested before it is read.
  if (need.range && *need.range) {
    const FieldRange& range = **need.range;
    // Both ends are allowed. Written as a negation, the test also refuses a NaN, for which every
    // comparison is false.
    if (!(value >= range.least && value <= range.most))
      fail(s.at, s.name(), "must be " + std::string(range.text));
  }
  return {value};
}

}  // namespace

DocValue readValue(const Json& v, const FieldNeed& need, const ValueSite& s) {
  switch (need.kind) {
    case FieldKind::Object:
    case FieldKind::Component:
    case FieldKind::Script:
      return readReference(v, need, s);
    case FieldKind::Bool:
      if (v.isBool()) return {v.asBool()};
      break;
    case FieldKind::Number:
      if (v.isNumber()) return readNumber(v, need, s);
      break;
    case FieldKind::String:
      if (v.isString()) return {std::string(v.asString())};
      break;
    case FieldKind::Vec2:
      if (isNumbers(v, 2, 2)) return {Vec2{at(v, 0, s), at(v, 1, s)}};
      break;
    case FieldKind::Vec3:
      if (isNumbers(v, 3, 3)) return {Vec3{at(v, 0, s), at(v, 1, s), at(v, 2, s)}};
      break;
    case FieldKind::Color:
      // Alpha may be left out: [1, 0.5, 0] gives an alpha of 1, fully opaque.
      if (isNumbers(v, 3, 4))
        return {Color{at(v, 0, s), at(v, 1, s), at(v, 2, s), v.size() == 4 ? at(v, 3, s) : 1.0f}};
      break;
    case FieldKind::List:
      if (v.isArray()) return readList(v, need, s);
      break;
  }
  failType(s.at, s.name(), need.typeName, v);
}

std::string ValueSite::name() const { return joinField(owner, field); }

// Unlike readReference, this refuses null, so the caller gets a path that is not empty.
DocRef readPath(const Json& v, const ValueSite& s) {
  if (!v.isString()) failType(s.at, s.name(), "string", v);
  return makeRef(std::string(v.asString()), 0, s);
}

Vec3 readVec3(const Json& v, const Place& place, std::string_view field) {
  static const std::string kType = FieldTraits<Vec3>::typeName();
  FieldNeed need{FieldKind::Vec3, FieldKind::Vec3, kType, nullptr};
  return std::get<Vec3>(readValue(v, need, {place, "", field, 0}).v);
}

Color readColor(const Json& v, const Place& place, std::string_view field) {
  static const std::string kType = FieldTraits<Color>::typeName();
  FieldNeed need{FieldKind::Color, FieldKind::Color, kType, nullptr};
  return std::get<Color>(readValue(v, need, {place, "", field, 0}).v);
}

FieldValue toFieldValue(const DocValue& value, const std::vector<SceneObject>& objects) {
  return std::visit(
      [&](const auto& v) -> FieldValue {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, DocRef>) {
          // The index is not checked here: `objects` must have an entry for each object of the
          // resolved scene, in the same order. The resolver's trial instances pass a list of that
          // length holding empty handles.
          return {RefValue{objects[v.object], v.slot}};
        } else if constexpr (std::is_same_v<T, std::vector<DocValue>>) {
          FieldList list;
          for (const DocValue& e : v) list.push_back(toFieldValue(e, objects));
          return {std::move(list)};
        } else {
          return {v};
        }
      },
      value.v);
}

}  // namespace dv::engine::loader
