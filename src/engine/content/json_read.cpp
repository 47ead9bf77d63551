#include "engine/content/json_read.h"

#include <cfloat>
#include <climits>
#include <cmath>

namespace dv::engine::loader {

void failType(const Place& at, const std::string& field, std::string_view expected,
              const Json& found) {
  fail(at, field,
       "wrong value type: expected " + std::string(expected) + ", found " + found.type_name());
}

const Json* member(const Json& object, std::string_view key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

const Json& required(const Json& object, std::string_view key, const Place& at,
                     const std::string& field) {
  if (const Json* m = member(object, key)) return *m;
  fail(at, field, "required field missing");
}

void requireObject(const Json& j, const Place& at, const std::string& field,
                   std::string_view expected) {
  if (!j.is_object()) failType(at, field, expected, j);
}

void requireArray(const Json& j, const Place& at, const std::string& field,
                  std::string_view expected) {
  if (!j.is_array()) failType(at, field, expected, j);
}

void onlyKeys(const Json& object, std::initializer_list<std::string_view> known, const Place& at,
              const std::string& field) {
  for (const auto& [key, value] : object.items()) {
    bool ok = false;
    for (auto k : known) ok = ok || k == key;
    if (!ok) fail(at, field.empty() ? key : field + "." + key, "unknown field");
  }
}

std::string readString(const Json& j, const Place& at, const std::string& field) {
  if (!j.is_string()) failType(at, field, "string", j);
  return j.get<std::string>();
}

bool readBool(const Json& j, const Place& at, const std::string& field) {
  if (!j.is_boolean()) failType(at, field, "bool", j);
  return j.get<bool>();
}

std::optional<float> floatOf(const Json& j) {
  if (!j.is_number()) return std::nullopt;
  double d = j.get<double>();
  // Out-of-range conversions to float are undefined; refuse them here.
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return std::nullopt;
  return static_cast<float>(d);
}

float readFloat(const Json& j, const Place& at, const std::string& field) {
  if (!j.is_number()) failType(at, field, "number", j);
  std::optional<float> f = floatOf(j);
  if (!f) fail(at, field, "number out of range");
  return *f;
}

int readInteger(const Json& j, const Place& at, const std::string& field) {
  if (!j.is_number()) failType(at, field, "integer", j);
  double d = j.get<double>();
  if (std::floor(d) != d) fail(at, field, "wrong value type: expected integer, found " + j.dump());
  if (d < INT_MIN || d > INT_MAX) fail(at, field, "integer out of range");
  return static_cast<int>(d);
}

}  // namespace dv::engine::loader
