// A sound source on an object: the clip it plays, how loud and how fast, whether it loops, whether
// it is heard from its object's place in the world, and whether it starts by itself each time its
// object becomes active. AudioSystem runs its playback.
#pragma once

#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace dv::engine {

class SoundSourceComponent : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Sound;
  std::string clip;
  float volume = 1;
  bool loop = false;
  float pitch = 1;       // playback rate, kPitchMin to kPitchMax
  bool spatial = false;  // a world sound: fades with distance and pans around the listener
  bool playOnAwake = false;

  static constexpr float kPitchMin = 0.1f, kPitchMax = 4.0f;
  static float clampPitch(float p) { return clamp(p, kPitchMin, kPitchMax); }

  ~SoundSourceComponent() override;
  ComponentKind kind() const override { return kKind; }
  void onSceneReady() override {
    volume = clamp01(volume);
    pitch = clampPitch(pitch);
  }
  void onActivated() override;
  void onDeactivated() override;
  bool isPlaying() const { return voice_ != 0; }
  std::optional<ComponentProblem> problem() const override;

  static void describe(Describe<SoundSourceComponent, Component>& d) {
    d.field("clip", &SoundSourceComponent::clip)
        .field("volume", &SoundSourceComponent::volume)
        .field("loop", &SoundSourceComponent::loop)
        .field("pitch", &SoundSourceComponent::pitch)
        .field("spatial", &SoundSourceComponent::spatial)
        .field("playOnAwake", &SoundSourceComponent::playOnAwake);
  }

 private:
  friend class AudioSystem;
  VoiceId voice_ = 0;    // 0 while silent
  float remaining_ = 0;  // seconds of the clip still to play
};

}  // namespace dv::engine
