// The sound source component's lifecycle, and the platform's SoundSource handle.
#include "engine/audio/sound_source.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/clips.h"
#include "engine/core/world.h"
#include "platform/components.h"

namespace dv::engine {

// A source freed while playing must leave the playing list.
SoundSourceComponent::~SoundSourceComponent() { onDeactivated(); }

// Runs at each activation, so a playOnAwake source starts over from the beginning of its clip
// every time.
void SoundSourceComponent::onActivated() {
  if (auto* audio = AudioSystem::current(); audio && playOnAwake) audio->play(*this);
}

// Also called by the destructor, possibly after the source has already stopped; stop() ignores a
// source that is not in its list.
void SoundSourceComponent::onDeactivated() {
  if (auto* audio = AudioSystem::current()) audio->stop(*this);
}

std::optional<ComponentProblem> SoundSourceComponent::problem() const {
  // A source without a clip is valid content, since a script can set one later.
  if (clip.empty() || isKnownClip(clip)) return std::nullopt;
  return ComponentProblem{"clip", "no sound clip is called '" + clip + "'"};
}

}  // namespace dv::engine

namespace dv {

using engine::AudioSystem;
using engine::SoundSourceComponent;

namespace {
// clip() returns a reference, so a missing source needs a string that outlives the call.
const std::string kEmpty;

// Looks the component up again on each call, and the callers handle a null result.
SoundSourceComponent* source(const SoundSource& h) {
  return engine::World::current().component<SoundSourceComponent>(
      h.object(), SoundSourceComponent::kKind, h.slot());
}

// Runs `op` on the source and the audio system when both are there.
template <class Op>
void withAudio(const SoundSource& h, Op op) {
  auto* s = source(h);
  auto* audio = AudioSystem::current();
  if (s && audio) op(*audio, *s);
}
}  // namespace

bool SoundSource::exists() const { return source(*this) != nullptr; }
const std::string& SoundSource::clip() const {
  auto* s = source(*this);
  return s ? s->clip : kEmpty;
}
// Stops the source even if the name is the same; play() has to be called again to hear it.
void SoundSource::setClip(std::string_view clip) {
  withAudio(*this, [&](AudioSystem& a, SoundSourceComponent& s) { a.setClip(s, clip); });
}
float SoundSource::volume() const {
  auto* s = source(*this);
  return s ? s->volume : 0;
}
// Setters go through the audio system so that a playing voice hears the change. Without a running
// system the field keeps its old value.
void SoundSource::setVolume(float volume) {
  withAudio(*this, [&](AudioSystem& a, SoundSourceComponent& s) { a.setVolume(s, volume); });
}
bool SoundSource::loop() const {
  auto* s = source(*this);
  return s && s->loop;
}
void SoundSource::setLoop(bool loop) {
  withAudio(*this, [&](AudioSystem& a, SoundSourceComponent& s) { a.setLoop(s, loop); });
}
// A missing source reads as 0, below the 0.1 that setPitch() clamps to.
float SoundSource::pitch() const {
  auto* s = source(*this);
  return s ? s->pitch : 0;
}
void SoundSource::setPitch(float pitch) {
  withAudio(*this, [&](AudioSystem& a, SoundSourceComponent& s) { a.setPitch(s, pitch); });
}
void SoundSource::play() {
  withAudio(*this, [](AudioSystem& a, SoundSourceComponent& s) { a.play(s); });
}
void SoundSource::stop() {
  withAudio(*this, [](AudioSystem& a, SoundSourceComponent& s) { a.stop(s); });
}
// Stays true after a clip's length has passed until the next audio update ends the voice.
bool SoundSource::isPlaying() const {
  auto* s = source(*this);
  return s && s->isPlaying();
}

}  // namespace dv
