// The audio backend of the headless runtime: no device, only the voices it has been told of.
#pragma once

#include <map>

#include "engine/audio/audio_backend.h"

namespace dv::engine {

class NullAudioBackend : public AudioBackend {
 public:
  void start(VoiceId id, const Voice& voice) override { voices_[id] = voice; }
  void stop(VoiceId id) override { voices_.erase(id); }
  void setVolume(VoiceId id, float volume) override {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.volume = volume;
  }
  void setLoop(VoiceId id, bool loop) override {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.loop = loop;
  }
  void update(float globalVolume) override { globalVolume_ = globalVolume; }

  const std::map<VoiceId, Voice>& voices() const { return voices_; }
  float globalVolume() const { return globalVolume_; }

 private:
  std::map<VoiceId, Voice> voices_;
  float globalVolume_ = 1;
};

}  // namespace dv::engine
