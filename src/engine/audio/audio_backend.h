// Where the sound of the sound sources goes. The engine picks a backend at start-up and tells it
// of every voice (one playing of a clip by one source) as it starts, changes and stops.
#pragma once

#include <cstdint>
#include <string>

namespace dv::engine {

using VoiceId = std::uint64_t;

struct Voice {
  std::string clip;
  float volume = 1;
  bool loop = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // The voice's clip starts from its beginning.
  virtual void start(VoiceId id, const Voice& voice) = 0;
  virtual void stop(VoiceId id) = 0;
  virtual void setVolume(VoiceId id, float volume) = 0;
  virtual void setLoop(VoiceId id, bool loop) = 0;
  // Once a frame, with the global volume (0 to 1).
  virtual void update(float globalVolume) = 0;
};

}  // namespace dv::engine
