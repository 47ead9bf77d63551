// The voices mixed in software into stereo samples, heard as the sound device plays them (the
// same fade with distance and pan around the listener), so that what the game plays can be
// recorded with or without a device.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace dv::engine {

// World sounds are at full loudness within this distance and fade as 1/distance beyond it; the
// device's backend uses the same figures.
inline constexpr float kReferenceDistance = 4.0f;  // metres
inline constexpr float kMaxDistance = 150.0f;      // metres; no quieter than at this distance

// How loud a world sound is in each ear: the fade with distance and an equal-power pan.
struct EarGains {
  float left = 1, right = 1;
};
EarGains earGains(Vec3 source, Vec3 listener, Quat facing);

class Mixer : public AudioBackend {
 public:
  void start(VoiceId id, const Voice& voice) override { startAt(id, voice, 0); }
  // A voice already `seconds` into its clip when the mixer first hears of it.
  void startAt(VoiceId id, const Voice& voice, double seconds);
  void change(VoiceId id, const Voice& voice) override;
  void stop(VoiceId id) override { voices_.erase(id); }
  void setListener(Vec3 position, Quat rotation) override {
    listener_ = position;
    facing_ = rotation;
  }
  void update(float globalVolume) override { globalVolume_ = globalVolume; }

  // Appends `frames` stereo frames (left, right) of every voice, at the last global volume.
  void mix(std::size_t frames, std::vector<float>& out);

 private:
  struct Playing {
    Voice voice;
    const std::vector<float>* samples = nullptr;
    double cursor = 0;  // in samples of the clip
  };
  const std::vector<float>& clip(const std::string& name);

  std::map<VoiceId, Playing> voices_;  // by id, so the mix sums in the same order every run
  std::map<std::string, std::vector<float>, std::less<>> clips_;
  Vec3 listener_;
  Quat facing_ = Quat::identity();
  float globalVolume_ = 1;
};

// Writes 16-bit stereo PCM at kSampleRate; what went wrong, or the empty string.
std::string writeWav(const std::string& file, const std::vector<float>& stereo);

}  // namespace dv::engine
