#include "engine/audio/clips.h"

#include <algorithm>

namespace dv::engine {

namespace {
struct Clip {
  std::string_view name;
  float seconds;
};

constexpr Clip kClips[] = {
    {"click", 0.1f},  {"whistle", 0.8f}, {"horn", 0.5f},   {"siren", 2.0f},
    {"music", 60.0f}, {"engine", 1.0f},  {"buzzer", 0.6f}, {"coins", 0.6f},
};
}  // namespace

std::optional<float> clipLength(std::string_view name) {
  auto it = std::find_if(std::begin(kClips), std::end(kClips),
                         [&](const Clip& c) { return c.name == name; });
  if (it == std::end(kClips)) return std::nullopt;
  return it->seconds;
}

bool isKnownClip(std::string_view name) { return clipLength(name).has_value(); }

}  // namespace dv::engine
