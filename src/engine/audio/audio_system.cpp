#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/clips.h"
#include "platform/math.h"
#include "platform/runtime.h"

namespace dv::engine {

namespace {
constexpr std::string_view kMusicClip = "music";  // the one clip the music gain is for
}  // namespace

Voice AudioSystem::voiceOf(const SoundSourceComponent& s) const {
  float gain = s.clip == kMusicClip ? music_ : effects_;
  return {s.clip,  s.volume * gain, s.loop,
          s.pitch, s.spatial,       s.spatial ? s.owner().position() : Vec3::zero()};
}

AudioSystem::AudioSystem(Clock& clock, std::unique_ptr<AudioBackend> backend)
    : clock_(clock), backend_(std::move(backend)) {}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::current() { return running(); }

void AudioSystem::update(float unscaledSeconds) {
  std::erase_if(playing_, [&](SoundSourceComponent* s) {
    s->remaining_ -= unscaledSeconds * s->pitch;
    if (s->spatial) backend_->change(s->voice_, voiceOf(*s));
    if (s->loop || s->remaining_ > 0) return false;
    backend_->stop(s->voice_);
    s->voice_ = 0;
    return true;
  });
  backend_->update(effectiveVolume() * master_);
}

void AudioSystem::setVolume(float volume) { clock_.audioVolume = clamp01(volume); }

void AudioSystem::setMix(float master, float effects, float music) {
  master_ = clamp01(master);
  effects_ = clamp01(effects);
  music_ = clamp01(music);
  for (SoundSourceComponent* s : playing_) backend_->change(s->voice_, voiceOf(*s));
}

void AudioSystem::play(SoundSourceComponent& source) {
  stop(source);
  std::optional<float> length = clipLength(source.clip);
  if (!length || !source.owner().activeInHierarchy()) return;
  source.voice_ = nextVoice_++;
  source.remaining_ = *length;
  playing_.push_back(&source);
  backend_->start(source.voice_, voiceOf(source));
}

void AudioSystem::stop(SoundSourceComponent& source) {
  // Only this system's sources: a source may outlive the engine that played it.
  auto it = std::find(playing_.begin(), playing_.end(), &source);
  if (it == playing_.end()) return;
  playing_.erase(it);
  backend_->stop(source.voice_);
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
  if (source.isPlaying()) backend_->change(source.voice_, voiceOf(source));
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
