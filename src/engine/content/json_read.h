// Typed reads out of parsed JSON; a value of the wrong type is reported at its place and field
// with the type that was expected and the one found.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/failure.h"
#include "engine/content/json_doc.h"

namespace dv::engine::loader {

[[noreturn]] void failType(const Place& at, std::string_view field, std::string_view expected,
                           const Json& found);

// The member, or null when the object lacks it.
const Json* member(const Json& object, std::string_view key);
// The member; its absence is reported as `field`.
const Json& required(const Json& object, std::string_view key, const Place& at,
                     std::string_view field);

void requireObject(const Json& j, const Place& at, std::string_view field,
                   std::string_view expected);
void requireArray(const Json& j, const Place& at, std::string_view field,
                  std::string_view expected);
// Refuses every member not in `known`.
void onlyKeys(const Json& object, std::initializer_list<std::string_view> known, const Place& at,
              std::string_view field);

std::string readString(const Json& j, const Place& at, std::string_view field);
bool readBool(const Json& j, const Place& at, std::string_view field);
// A number that fits a float.
float readFloat(const Json& j, const Place& at, std::string_view field);
// The number as a float, or nothing when it is no number or one a float cannot hold.
std::optional<float> floatOf(const Json& j);
// A whole number that fits an int.
int readInteger(const Json& j, const Place& at, std::string_view field);

}  // namespace dv::engine::loader
