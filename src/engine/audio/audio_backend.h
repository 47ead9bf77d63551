// Where the sound of the sound sources goes. The engine picks a backend at start-up and tells it
// of every voice (one playing of a clip by one source) as it starts, changes and stops.
#pragma once

#include <cstdint>
#include <string>

#include "platform/math.h"

namespace dv::engine {

using VoiceId = std::uint64_t;

struct Voice {
  std::string clip;
  float volume = 1;  // 0 to 1
  bool loop = false;
  float pitch = 1;       // playback rate: 2 plays an octave up and twice as fast
  bool spatial = false;  // heard from `position`, else the same wherever the listener is
  Vec3 position;         // world metres
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // The voice's clip starts from its beginning.
  virtual void start(VoiceId id, const Voice& voice) = 0;
  // The voice's volume, loop, pitch or position changed; its clip stays.
  virtual void change(VoiceId id, const Voice& voice) = 0;
  virtual void stop(VoiceId id) = 0;
  // Where the listener is and which way it faces (+z forward, +y up).
  virtual void setListener(Vec3 position, Quat rotation) = 0;
  // Once a frame, with the volume all voices are heard at (0 to 1).
  virtual void update(float globalVolume) = 0;
};

}  // namespace dv::engine
