/*
 * Keeps the list of sounding sources and turns each change to them into a voice event for the
 * backend and, during a recording, for a software mixer as well. play() gives a source a fresh
 * voice id and lists it; stop(), or the clip running out in update(), unlists it and clears the
 * id. Each update() first moves the voices on, then sends the overall volume, and mixes the
 * recording last, so that a recorded frame has that frame's positions and volume. The Audio
 * functions at the end forward to the running system and do nothing, or return 0 or false, without
 * one.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>

#include "engine/audio/clips.h"
#include "platform/math.h"
#include "platform/runtime.h"

namespace dv::engine {

namespace {
constexpr std::string_view kMusicClip = "music";  // the one clip the music gain is for
}  // namespace

// A source at volume 0.5 under an effects gain of 0.4 gives a voice at 0.2. The master gain is
// left out here because update() puts it into the overall volume.
Voice AudioSystem::voiceOf(const SoundSourceComponent& s) const {
  float gain = s.clip == kMusicClip ? music_ : effects_;
  return {s.clip,  s.volume * gain, s.loop,
          s.pitch, s.spatial,       s.spatial ? s.owner().position() : Vec3::zero()};
}

AudioSystem::AudioSystem(Clock& clock, std::unique_ptr<AudioBackend> backend)
    : clock_(clock), backend_(std::move(backend)) {}

AudioSystem::~AudioSystem() { finishRecording(); }

AudioSystem* AudioSystem::current() { return running(); }

void AudioSystem::update(float unscaledSeconds) {
  std::erase_if(playing_, [&](SoundSourceComponent* s) {
    // Counted in seconds of the clip, not of the clock: at pitch 2 a frame of 0.1 s uses up 0.2 s.
    // A pitch changed midway therefore needs no recalculation.
    s->remaining_ -= unscaledSeconds * s->pitch;
    if (s->spatial) tell([&](AudioBackend& b) { b.change(s->voice_, voiceOf(*s)); });
    // A looping source keeps counting down below zero, so if its loop is turned off after the
    // first pass it ends at the next update.
    if (s->loop || s->remaining_ > 0) return false;
    tell([&](AudioBackend& b) { b.stop(s->voice_); });
    s->voice_ = 0;
    return true;
  });
  float volume = effectiveVolume() * master_;
  tell([&](AudioBackend& b) { b.update(volume); });
  if (recording_) recordFrame(unscaledSeconds);
}

void AudioSystem::setListener(Vec3 position, Quat rotation) {
  listener_ = position;
  facing_ = rotation;
  tell([&](AudioBackend& b) { b.setListener(position, rotation); });
}

std::string AudioSystem::record(const std::string& file, float seconds) {
  // An earlier recording is written out first; if that fails, its error is returned and no new
  // recording begins.
  std::string error = finishRecording();
  if (!error.empty()) return error;
  // Said at once rather than when the recording ends.
  if (!std::ofstream(file, std::ios::binary)) return "cannot write '" + file + "'";
  recording_ = std::make_unique<Recording>();
  recording_->file = file;
  recording_->frames = static_cast<std::size_t>(std::lround(std::max(0.0f, seconds) * kSampleRate));
  // What already plays is heard from where it has got to.
  for (SoundSourceComponent* s : playing_) {
    // A crash of 1.2 s with 0.9 s left enters the recording 0.3 s in; a looping voice enters at
    // its clip's start.
    double into =
        s->loop ? 0 : std::max(0.0, double(clipLength(s->clip).value_or(0)) - s->remaining_);
    recording_->mixer.startAt(s->voice_, voiceOf(*s), into);
  }
  // The new mixer has heard none of the earlier calls, so it is given the present volume and
  // listener.
  recording_->mixer.update(effectiveVolume() * master_);
  recording_->mixer.setListener(listener_, facing_);
  return {};
}

void AudioSystem::recordFrame(float unscaledSeconds) {
  Recording& r = *recording_;
  // Whole frames are mixed and the fraction is carried over, so rounding does not add up: 0.0167 s
  // owes 736.47 frames, of which 736 are mixed now and 0.47 waits.
  r.owed += double(unscaledSeconds) * kSampleRate;
  auto frames = std::min(r.frames, static_cast<std::size_t>(r.owed));
  r.owed -= static_cast<double>(frames);
  r.frames -= frames;
  r.mixer.mix(frames, r.samples);
  if (r.frames > 0) return;
  // This call destroys the recording that `r` refers to, so `r` must not be used after it.
  if (std::string error = finishRecording(); !error.empty())
    std::cerr << "record: " << error << '\n';
}

std::string AudioSystem::finishRecording() {
  if (!recording_) return {};
  // Taken out before writing, so recording() turns false even if the write fails.
  std::unique_ptr<Recording> done = std::move(recording_);
  return writeWav(done->file, done->samples);
}

void AudioSystem::setVolume(float volume) { clock_.audioVolume = clamp01(volume); }

void AudioSystem::setMix(float master, float effects, float music) {
  master_ = clamp01(master);
  effects_ = clamp01(effects);
  music_ = clamp01(music);
  // The effects and music gains are part of each voice's volume and must be sent again; the master
  // gain follows with the next update().
  for (SoundSourceComponent* s : playing_)
    tell([&](AudioBackend& b) { b.change(s->voice_, voiceOf(*s)); });
}

void AudioSystem::play(SoundSourceComponent& source) {
  // Comes before the checks, so a source whose clip is unknown or whose object is inactive still
  // falls silent.
  stop(source);
  std::optional<float> length = clipLength(source.clip);
  if (!length || !source.owner().activeInHierarchy()) return;
  source.voice_ = nextVoice_++;
  source.remaining_ = *length;
  // The list holds plain pointers, so a source has to be stopped before it is destroyed.
  playing_.push_back(&source);
  Voice voice = voiceOf(source);
  tell([&](AudioBackend& b) { b.start(source.voice_, voice); });
}

void AudioSystem::stop(SoundSourceComponent& source) {
  // Only this system's sources: a source may outlive the engine that played it.
  auto it = std::find(playing_.begin(), playing_.end(), &source);
  if (it == playing_.end()) return;
  playing_.erase(it);
  tell([&](AudioBackend& b) { b.stop(source.voice_); });
  source.voice_ = 0;
}

void AudioSystem::setClip(SoundSourceComponent& source, std::string_view clip) {
  stop(source);
  source.clip = clip;
}

void AudioSystem::setVolume(SoundSourceComponent& source, float volume) {
  source.volume = clamp01(volume);
  changed(source);
}

void AudioSystem::setLoop(SoundSourceComponent& source, bool loop) {
  source.loop = loop;
  changed(source);
}

void AudioSystem::setPitch(SoundSourceComponent& source, float pitch) {
  source.pitch = SoundSourceComponent::clampPitch(pitch);
  changed(source);
}

void AudioSystem::changed(SoundSourceComponent& source) {
  // A silent source has no voice to change; the next play() reads its new settings.
  if (!source.isPlaying()) return;
  Voice voice = voiceOf(source);
  tell([&](AudioBackend& b) { b.change(source.voice_, voice); });
}

void registerAudioComponents() { registerComponent<SoundSourceComponent>("SoundSource"); }

}  // namespace dv::engine

namespace dv {

float Audio::volume() {
  auto* audio = engine::AudioSystem::current();
  return audio ? audio->volume() : 0;
}

void Audio::setVolume(float volume) {
  if (auto* audio = engine::AudioSystem::current()) audio->setVolume(volume);
}

bool Audio::muted() {
  auto* audio = engine::AudioSystem::current();
  return audio && audio->muted();
}

void Audio::setMuted(bool muted) {
  if (auto* audio = engine::AudioSystem::current()) audio->setMuted(muted);
}

void Audio::setMix(float master, float effects, float music) {
  if (auto* audio = engine::AudioSystem::current()) audio->setMix(master, effects, music);
}

}  // namespace dv
