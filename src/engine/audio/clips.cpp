/*
 * Holds the table of clips and renders them to samples on request. Every lookup by name goes
 * through find(), so length, validity and synthesis agree on which names exist. Nothing is cached
 * here: each synthesiseClip() call runs the generator again, then fades and scales the result.
 */
#include "engine/audio/clips.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth.h"

namespace dv::engine {

namespace {

// Generators take their length from the buffer, so a looping clip's seconds must suit its
// waveform: the engine's 60 Hz drone fits 60 cycles into 1 s, but 1.01 s would cut it off
// mid-cycle.
constexpr ClipInfo kClips[] = {
    {"siren", 4.0f, true, 0.5f, synth::sirenWail},  // the wail
    {"yelp", 1.0f, true, 0.5f, synth::sirenYelp},
    {"engine", 1.0f, true, 0.4f, synth::engineHum},
    {"music", 16.0f, true, 0.4f, synth::music},
    {"horn", 0.5f, false, 0.6f, synth::horn},
    {"whistle", 0.8f, false, 0.6f, synth::whistle},
    {"buzzer", 0.6f, false, 0.5f, synth::buzzer},
    {"handcuffs", 0.4f, false, 0.7f, synth::handcuffs},
    {"click", 0.1f, false, 0.6f, synth::buttonClick},
    {"tick", 0.08f, false, 0.5f, synth::signalTick},
    {"signal", 0.7f, true, 0.5f, synth::signalTick},  // a turn signal: one tick a loop
    {"crash", 1.2f, false, 0.9f, synth::crash},
    {"success", 1.2f, false, 0.6f, synth::successJingle},
    {"coins", 0.6f, false, 0.6f, synth::successJingle},  // a purchase: the jingle, cut short
    {"tyres", 1.0f, true, 0.5f, synth::tyreSqueal},
    {"knock", 0.5f, false, 0.9f, synth::knock},
    {"door", 0.4f, false, 0.7f, synth::door},
};

const ClipInfo* find(std::string_view name) {
  auto it = std::find_if(std::begin(kClips), std::end(kClips),
                         [&](const ClipInfo& c) { return c.name == name; });
  return it == std::end(kClips) ? nullptr : it;
}

// Lets a one-shot clip start and end at silence, then scales the clip to its peak.
void finish(std::vector<float>& samples, const ClipInfo& info) {
  std::size_t n = samples.size();
  // A looping clip is not faded, as it would dip to silence at each repeat.
  if (!info.loops) {
    constexpr std::size_t kFadeIn = kSampleRate / 1000, kFadeOut = kSampleRate / 100;  // 1, 10 ms
    for (std::size_t i = 0; i < std::min(kFadeIn, n); ++i) samples[i] *= float(i) / kFadeIn;
    for (std::size_t i = 0; i < std::min(kFadeOut, n); ++i)
      samples[n - 1 - i] *= float(i) / kFadeOut;
  }
  // Measured after the fades, so the peak holds for the finished clip: a loudest sample of 2.5
  // with a peak of 0.5 scales everything by 0.2. An all-zero clip is left alone to avoid dividing
  // by zero.
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  if (loudest > 0)
    for (float& s : samples) s *= info.peak / loudest;
}

}  // namespace

std::span<const ClipInfo> knownClips() { return kClips; }

std::optional<float> clipLength(std::string_view name) {
  const ClipInfo* clip = find(name);
  if (!clip) return std::nullopt;
  return clip->seconds;
}

bool isKnownClip(std::string_view name) { return find(name) != nullptr; }

std::vector<float> synthesiseClip(std::string_view name) {
  const ClipInfo* clip = find(name);
  if (!clip) return {};
  // Starts zeroed, which the generators that add notes or clicks in place depend on.
  std::vector<float> samples(static_cast<std::size_t>(std::lround(clip->seconds * kSampleRate)));
  clip->generate(samples);
  finish(samples, *clip);
  return samples;
}

}  // namespace dv::engine
