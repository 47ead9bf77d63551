// The audio backend of the headless runtime: no device, only the voices it has been told of.
#pragma once

#include <map>

#include "engine/audio/audio_backend.h"

namespace dv::engine {

class NullAudioBackend : public AudioBackend {
 public:
  void start(VoiceId id, const Voice& voice) override { voices_[id] = voice; }
  void change(VoiceId id, const Voice& voice) override {
    if (auto it = voices_.find(id); it != voices_.end()) it->second = voice;
  }
  void stop(VoiceId id) override { voices_.erase(id); }
  void setListener(Vec3 position, Quat rotation) override {
    listener_ = position;
    facing_ = rotation;
  }
  void update(float globalVolume) override { globalVolume_ = globalVolume; }

  const std::map<VoiceId, Voice>& voices() const { return voices_; }
  float globalVolume() const { return globalVolume_; }
  Vec3 listener() const { return listener_; }
  Quat facing() const { return facing_; }

 private:
  std::map<VoiceId, Voice> voices_;
  float globalVolume_ = 1;
  Vec3 listener_;
  Quat facing_ = Quat::identity();
};

}  // namespace dv::engine
