// Playback of the scene's sound sources on the chosen backend, the listener and the global volume.
//
// Rules scripts and content rely on:
// - play() starts the clip from its beginning, also when it is already playing. A source plays
//   only while its object is active in hierarchy: play() on an inactive one does nothing,
//   deactivation stops it, and playOnAwake starts it at every activation.
// - A non-looping clip stops once its length has passed at its pitch; a looping one plays until
//   stopped. Sound runs on unscaled time, so a paused game still finishes its sounds.
// - Changing the clip stops the source. A clip that is not known (engine/audio/clips.h) does not
//   play; content naming one is refused at load.
// - A spatial source is heard from its object's world position, followed every frame; the
//   listener is where the drawing camera is, headless too.
// - The global volume (0 to 1) and the mute belong to the engine's clock and survive scene
//   loads; voices are heard at the volume, or at 0 while muted.
// - A recording hears what the device would play, mixed in software (also on the null backend),
//   for the next `seconds` of unscaled time; it is written as a WAV file once full, or when a
//   new recording starts or the engine ends, with what it holds.
// - The player's mix (master, effects, music gains) is heard on top of all that and changes
//   neither the volume nor the mute; the "music" clip takes the music gain, every other clip the
//   effects gain.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/mixer.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sound_source.h"
#include "engine/core/clock.h"
#include "engine/core/running.h"

namespace dv::engine {

class AudioSystem : public Running<AudioSystem> {
 public:
  AudioSystem(Clock& clock, std::unique_ptr<AudioBackend> backend);
  ~AudioSystem();

  // The audio system of the running engine, or null.
  static AudioSystem* current();

  void update(float unscaledSeconds);
  AudioBackend& backend() { return *backend_; }
  float volume() const { return clock_.audioVolume; }
  // Clamped to 0..1.
  void setVolume(float volume);
  bool muted() const { return clock_.audioMuted; }
  void setMuted(bool muted) { clock_.audioMuted = muted; }
  // What every voice is heard at: the volume, or 0 while muted.
  float effectiveVolume() const { return muted() ? 0 : volume(); }
  // Each clamped to 0..1; playing voices take it at once.
  void setMix(float master, float effects, float music);
  // The window sets it from the drawing camera each frame.
  void setListener(Vec3 position, Quat rotation);

  // What went wrong, or the empty string.
  std::string record(const std::string& file, float seconds);
  bool recording() const { return recording_ != nullptr; }

  void play(SoundSourceComponent& source);
  void stop(SoundSourceComponent& source);
  void setClip(SoundSourceComponent& source, std::string_view clip);
  // Clamped to 0..1.
  void setVolume(SoundSourceComponent& source, float volume);
  void setLoop(SoundSourceComponent& source, bool loop);
  // Clamped to SoundSourceComponent::kPitchMin..kPitchMax.
  void setPitch(SoundSourceComponent& source, float pitch);

 private:
  void changed(SoundSourceComponent& source);
  // Each voice event goes to the backend and, while recording, to the recording's mixer.
  template <typename Event>
  void tell(Event event) {
    event(*backend_);
    if (recording_) event(recording_->mixer);
  }
  struct Recording {
    std::string file;
    std::size_t frames = 0;  // stereo frames still to record
    double owed = 0;         // fraction of a frame carried to the next update
    Mixer mixer;
    std::vector<float> samples;
  };
  void recordFrame(float unscaledSeconds);
  std::string finishRecording();
  Voice voiceOf(const SoundSourceComponent& source) const;

  Clock& clock_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<SoundSourceComponent*> playing_;
  VoiceId nextVoice_ = 1;
  std::unique_ptr<Recording> recording_;
  Vec3 listener_;
  Quat facing_ = Quat::identity();
  float master_ = 1, effects_ = 1, music_ = 1;
};

void registerAudioComponents();

}  // namespace dv::engine
