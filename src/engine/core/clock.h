// Frame time of the engine: unscaled and scaled frame length, the time scale, scaled time since
// start. The time scale, the global audio volume and the mute belong to the engine and survive
// scene loads.
#pragma once

namespace dv::engine {

struct Clock {
  static constexpr float kFixedStep = 1.0f / 60.0f;
  static constexpr float kMaxFrame = 0.1f;

  float unscaledDelta = 0;
  float delta = 0;
  float scale = 1;
  double now = 0;  // scaled seconds
  double unscaledNow = 0;
  long frame = 0;
  float audioVolume = 1;
  bool audioMuted = false;  // the player's sounds-off switch, kept beside the volume

  // Starts a frame of the given measured length (clamped to 0.1 s).
  void advance(float unscaledSeconds);
};

}  // namespace dv::engine
