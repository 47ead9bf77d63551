/*
 * Takes typed C++ values out of parsed JSON, checking each one before it is used. A mismatch goes
 * to failType, which does not return, and neither does fail, so the code after a check can rely on
 * it having held. The readers return copies or plain values that do not depend on the parsed
 * document, while member and required hand out a pointer or reference into it.
 */
#include "engine/content/json_read.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

namespace dv::engine::loader {

void failType(const Place& at, std::string_view field, std::string_view expected,
              const Json& found) {
  fail(at, std::string(field),
       "wrong value type: expected " + std::string(expected) + ", found " + found.typeName());
}

const Json* member(const Json& object, std::string_view key) { return object.find(key); }

const Json& required(const Json& object, std::string_view key, const Place& at,
                     std::string_view field) {
  if (const Json* m = member(object, key)) return *m;
  fail(at, std::string(field), "required field missing");
}

void requireObject(const Json& j, const Place& at, std::string_view field,
                   std::string_view expected) {
  if (!j.isObject()) failType(at, field, expected, j);
}

void requireArray(const Json& j, const Place& at, std::string_view field,
                  std::string_view expected) {
  if (!j.isArray()) failType(at, field, expected, j);
}

// Goes through the object's members, so run requireObject first. It stops at the first unknown
// member and reports it by its path under `field`.
void onlyKeys(const Json& object, std::initializer_list<std::string_view> known, const Place& at,
              std::string_view field) {
  for (const auto& [key, value] : object.members()) {
    bool ok = false;
    for (auto k : known) ok = ok || k == key;
    if (!ok) fail(at, joinField(field, key), "unknown field");
  }
}

std::string readString(const Json& j, const Place& at, std::string_view field) {
  if (!j.isString()) failType(at, field, "string", j);
  return std::string(j.asString());
}

bool readBool(const Json& j, const Place& at, std::string_view field) {
  if (!j.isBool()) failType(at, field, "bool", j);
  return j.asBool();
}

std::optional<float> floatOf(const Json& j) {
  if (!j.isNumber()) return std::nullopt;
  double d = j.asNumber();
  // Out-of-range conversions to float are undefined; refuse them here.
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return std::nullopt;
  // A value in range that a float cannot hold exactly is rounded, not refused: 16777217 becomes
  // 16777216.
  return static_cast<float>(d);
}

float readFloat(const Json& j, const Place& at, std::string_view field) {
  // Checked before floatOf, whose empty result could mean either fault; past this line it can only
  // mean the range.
  if (!j.isNumber()) failType(at, field, "number", j);
  std::optional<float> f = floatOf(j);
  if (!f) fail(at, std::string(field), "number out of range");
  return *f;
}

int readInteger(const Json& j, const Place& at, std::string_view field) {
  if (!j.isNumber()) failType(at, field, "integer", j);
  double d = j.asNumber();
  // Written as JSON writes the number: "1.5".
  if (std::floor(d) != d)
    fail(at, std::string(field),
         "wrong value type: expected integer, found " + nlohmann::json(d).dump());
  // Whole numbers get this far, so 3.0 reads as 3 and 1e10 is refused here for its size, not its
  // type. The cast below is undefined outside this range.
  if (d < INT_MIN || d > INT_MAX) fail(at, std::string(field), "integer out of range");
  return static_cast<int>(d);
}

}  // namespace dv::engine::loader
