// The sound clips the game synthesises at start-up, by name: how long each one plays, whether it
// is made to loop, and its samples. No sound file ships with the game.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace dv::engine {

inline constexpr int kSampleRate = 44100;  // samples per second, mono

struct ClipInfo {
  std::string_view name;
  float seconds;
  bool loops;  // its end meets its start, so a looping source plays it without a click
  float peak;  // the loudest sample, 0 to 1
  void (*generate)(std::span<float> out);
};

// Every clip the game knows, in one table.
std::span<const ClipInfo> knownClips();
// The length of a known clip in seconds, or nothing.
std::optional<float> clipLength(std::string_view name);
// Content naming a clip that is not known is a content error.
bool isKnownClip(std::string_view name);
// The clip's samples (-1 to 1, seconds × kSampleRate of them); empty for an unknown name.
std::vector<float> synthesiseClip(std::string_view name);

}  // namespace dv::engine
