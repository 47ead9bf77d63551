/*
 * Mixes voices into interleaved stereo and writes such samples as a WAV file. Each voice has a
 * cursor into its clip's samples, which mix() moves on by the pitch. Gains are worked out once per
 * mix() call and hold for all its frames. The sum may exceed 1 and is clamped only in writeWav().
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "engine/audio/clips.h"

namespace dv::engine {

EarGains earGains(Vec3 source, Vec3 listener, Quat facing) {
  Vec3 to = source - listener;
  float distance = to.length();
  // Full loudness up to 4 m, half at 8 m, and no lower than 4/150 however far away.
  float fade = kReferenceDistance / std::clamp(distance, kReferenceDistance, kMaxDistance);
  // A source on top of the listener has no direction and is heard in the centre.
  float side = distance > 1e-3f ? dot(to / distance, facing * Vec3::right()) : 0;
  // From hard left (0) to hard right (π/2); the centre keeps full loudness in both ears.
  float angle = (side + 1) * 0.25f * 3.14159265f;
  // The √2 brings the centre's 0.707 up to 1; hard right gives 0 left and 1.414 right.
  return {fade * std::cos(angle) * 1.41421356f, fade * std::sin(angle) * 1.41421356f};
}

const std::vector<float>& Mixer::clip(const std::string& name) {
  auto it = clips_.find(name);
  // Voices keep pointers to these vectors, which stay valid because a map does not move its
  // entries when it grows.
  if (it == clips_.end()) it = clips_.emplace(name, synthesiseClip(name)).first;
  return it->second;
}

void Mixer::startAt(VoiceId id, const Voice& voice, double seconds) {
  const std::vector<float>& samples = clip(voice.clip);
  // Keeps empty clips out of voices_, since mix() takes the cursor modulo the clip's size and
  // indexes its samples.
  if (samples.empty()) return;
  voices_[id] = {voice, &samples, seconds * kSampleRate};
}

void Mixer::change(VoiceId id, const Voice& voice) {
  if (auto it = voices_.find(id); it != voices_.end()) it->second.voice = voice;
}

void Mixer::mix(std::size_t frames, std::vector<float>& out) {
  std::size_t first = out.size();
  out.resize(first + 2 * frames, 0.0f);
  for (auto it = voices_.begin(); it != voices_.end();) {
    Playing& p = it->second;
    const std::vector<float>& s = *p.samples;
    auto size = static_cast<double>(s.size());
    EarGains ears = p.voice.spatial ? earGains(p.voice.position, listener_, facing_) : EarGains{};
    float gain = p.voice.volume * globalVolume_;
    bool ended = false;
    for (std::size_t f = 0; f < frames; ++f) {
      if (p.cursor >= size) {
        if (!p.voice.loop) {
          ended = true;
          break;
        }
        // Keeps the overshoot, so the loop stays in time: in a clip of 100 samples, 101.5 becomes
        // 1.5.
        p.cursor = std::fmod(p.cursor, size);
      }
      // Linear interpolation between neighbours, as the device resamples a changed pitch.
      auto i = static_cast<std::size_t>(p.cursor);
      double frac = p.cursor - static_cast<double>(i);
      // After the last sample a loop blends into its first one, while a one-shot repeats the last,
      // so nothing is read past the end.
      std::size_t next = i + 1 < s.size() ? i + 1 : (p.voice.loop ? 0 : i);
      float v = gain * static_cast<float>(s[i] + (s[next] - s[i]) * frac);
      out[first + 2 * f] += v * ears.left;
      out[first + 2 * f + 1] += v * ears.right;
      p.cursor += p.voice.pitch;
    }
    it = ended ? voices_.erase(it) : std::next(it);
  }
}

namespace {
void put(std::ofstream& f, std::uint32_t v, int bytes) {
  // Lowest byte first on any machine: 44100 (0xAC44) goes out as 44 AC.
  for (int b = 0; b < bytes; ++b) f.put(static_cast<char>((v >> (8 * b)) & 0xff));
}
}  // namespace

std::string writeWav(const std::string& file, const std::vector<float>& stereo) {
  std::ofstream f(file, std::ios::binary);
  if (!f) return "cannot write '" + file + "'";
  auto bytes = static_cast<std::uint32_t>(stereo.size() * 2);
  f.write("RIFF", 4);
  // The 36 counts the header bytes after this field: 4 for WAVE, 24 for the format chunk and 8 for
  // the data chunk's heading.
  put(f, 36 + bytes, 4);
  f.write("WAVEfmt ", 8);
  put(f, 16, 4);
  put(f, 1, 2);  // PCM
  put(f, 2, 2);  // channels
  put(f, kSampleRate, 4);
  put(f, kSampleRate * 4, 4);  // bytes a second
  put(f, 4, 2);                // bytes a frame
  put(f, 16, 2);               // bits a sample
  f.write("data", 4);
  put(f, bytes, 4);
  for (float s : stereo)
    put(f,
        static_cast<std::uint16_t>(
            static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))),
        2);
  return f ? "" : "cannot write '" + file + "'";
}

}  // namespace dv::engine
