// The sound clips the game synthesises at start-up, by name, and how long each one plays.
#pragma once

#include <optional>
#include <string_view>

namespace dv::engine {

// The length of a known clip in seconds, or nothing.
std::optional<float> clipLength(std::string_view name);
// Content naming a clip that is not known is a content error.
bool isKnownClip(std::string_view name);

}  // namespace dv::engine
