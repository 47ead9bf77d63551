// A sound source on an object: the clip it plays, how loud, whether it loops, and whether it
// starts by itself each time its object becomes active. AudioSystem runs its playback.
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
  bool playOnAwake = false;

  ~SoundSourceComponent() override;
  ComponentKind kind() const override { return kKind; }
  void onSceneReady() override { volume = clamp01(volume); }
  void onActivated() override;
  void onDeactivated() override;
  bool isPlaying() const { return voice_ != 0; }
  std::optional<ComponentProblem> problem() const override;

  static void describe(Describe<SoundSourceComponent, Component>& d) {
    d.field("clip", &SoundSourceComponent::clip)
        .field("volume", &SoundSourceComponent::volume)
        .field("loop", &SoundSourceComponent::loop)
        .field("playOnAwake", &SoundSourceComponent::playOnAwake);
  }

 private:
  friend class AudioSystem;
  VoiceId voice_ = 0;    // 0 while silent
  float remaining_ = 0;  // seconds of the clip still to play
};

}  // namespace dv::engine
