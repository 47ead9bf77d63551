/*
 * Plays the mixer's voices through OpenAL. Opening the default device makes its context current
 * and hands both to the backend, which uploads every known clip into a buffer once. From then on
 * each started voice gets its own source, filed under its id, and later changes and stops look it
 * up there. The al calls name no context, so they rely on the one made current at opening.
 */
#include "engine/audio_device/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/clips.h"
#include "engine/audio/mixer.h"

namespace dv::engine {

namespace {

// OpenAL's frame is right-handed with -z forward; ours is left-handed with +z forward.
void toAl(Vec3 v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

// Converts to 16-bit mono, the layout OpenAL can place in space. Clamping first keeps loud samples
// from wrapping: 1.5 becomes 1.0 and then 32767. The size passed is in bytes, two a sample, and
// OpenAL copies the data, so the vector may die on return.
ALuint upload(const std::vector<float>& samples) {
  std::vector<std::int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
    return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
  });
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * 2),
               kSampleRate);
  return buffer;
}

class OpenAlBackend : public AudioBackend {
 public:
  OpenAlBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    // Gain falls as reference distance over distance, so a source at twice the reference distance
    // plays at half gain. The clamp holds it at full gain nearer than that, and stops the fall
    // beyond the maximum distance.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    for (const ClipInfo& clip : knownClips())
      buffers_[std::string(clip.name)] = upload(synthesiseClip(clip.name));
  }

  ~OpenAlBackend() override {
    // Sources go before buffers, since OpenAL refuses to delete a buffer still attached to a
    // source. The context is released before it is destroyed, and the device closes last because
    // it must have no contexts left.
    for (auto& [id, source] : sources_) alDeleteSources(1, &source);
    for (auto& [name, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  void start(VoiceId id, const Voice& voice) override {
    auto buffer = buffers_.find(voice.clip);
    // A voice that gets no source is not recorded, so later calls to change and stop with its id
    // do nothing.
    if (buffer == buffers_.end()) return;
    ALuint source = 0;
    // Clears any older error, so that the check below speaks for alGenSources alone.
    alGetError();
    alGenSources(1, &source);
    // Every source taken: this voice stays silent rather than cut another.
    if (alGetError() != AL_NO_ERROR) return;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer->second));
    alSourcef(source, AL_REFERENCE_DISTANCE, kReferenceDistance);
    alSourcef(source, AL_MAX_DISTANCE, kMaxDistance);
    // Applied before playing, so the first samples already have the right gain, pitch and place.
    apply(source, voice);
    alSourcePlay(source);
    sources_[id] = source;
  }

  void change(VoiceId id, const Voice& voice) override {
    if (auto it = sources_.find(id); it != sources_.end()) apply(it->second, voice);
  }

  void stop(VoiceId id) override {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    sources_.erase(it);
  }

  void setListener(Vec3 position, Quat rotation) override {
    // OpenAL takes the orientation as six floats: the forward vector, then the up vector.
    ALfloat at[6], where[3];
    toAl(position, where);
    toAl(rotation * Vec3::forward(), at);
    toAl(rotation * Vec3::up(), at + 3);
    alListenerfv(AL_POSITION, where);
    alListenerfv(AL_ORIENTATION, at);
  }

  void update(float globalVolume) override { alListenerf(AL_GAIN, globalVolume); }

 private:
  static void apply(ALuint source, const Voice& voice) {
    ALfloat where[3];
    toAl(voice.position, where);
    alSourcef(source, AL_GAIN, voice.volume);
    alSourcef(source, AL_PITCH, voice.pitch);
    alSourcei(source, AL_LOOPING, voice.loop ? AL_TRUE : AL_FALSE);
    // A sound that is not spatial sits on the listener, wherever it goes.
    alSourcei(source, AL_SOURCE_RELATIVE, voice.spatial ? AL_FALSE : AL_TRUE);
    alSourcefv(source, AL_POSITION, where);
  }

  ALCdevice* device_;
  ALCcontext* context_;
  std::map<std::string, ALuint, std::less<>> buffers_;
  std::unordered_map<VoiceId, ALuint> sources_;
};

// While the device is looked for, the sound drivers OpenAL tries (ALSA, PulseAudio) print their
// own failures on standard error; the game says what came of it in one line of its own.
class QuietStandardError {
 public:
  // If dup fails there would be no way back, so standard error is then left as it is. The
  // redirection holds for the whole process while this object lives.
  QuietStandardError() : saved_(dup(STDERR_FILENO)) {
    int null = saved_ < 0 ? -1 : open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDERR_FILENO);
      close(null);
    }
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

// The guard is destroyed after alcOpenDevice has returned, so standard error is back before the
// caller goes on.
ALCdevice* openQuietly() {
  QuietStandardError quiet;
  return alcOpenDevice(nullptr);
}

}  // namespace

std::unique_ptr<AudioBackend> openDeviceAudio() {
  ALCdevice* device = openQuietly();
  if (!device) return nullptr;
  ALCcontext* context = alcCreateContext(device, nullptr);
  // Each failure undoes what was opened so far, context before device. On success the backend owns
  // both and closes them in its destructor.
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::make_unique<OpenAlBackend>(device, context);
}

}  // namespace dv::engine
