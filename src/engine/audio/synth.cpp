#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/clips.h"

namespace dv::engine::synth {

namespace {

constexpr double kTau = 6.283185307179586;

double timeOf(std::size_t i) { return static_cast<double>(i) / kSampleRate; }
double lengthOf(std::span<const float> out) { return timeOf(out.size()); }

// The same white noise on every start, so the clips never change from run to run.
class Noise {
 public:
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_ = 0x2545f491u;
};

// A waveform of `harmonics` partials falling as 1/k^falloff; odd-only gives the hollow square.
double partials(double phase, int harmonics, double falloff, bool oddOnly = false) {
  double sum = 0;
  for (int k = 1; k <= harmonics; k += oddOnly ? 2 : 1)
    sum += std::sin(k * phase) / std::pow(k, falloff);
  return sum;
}

// Rises over `attack` seconds, holds, and falls to exactly zero over the last `release` seconds.
double gate(double t, double length, double attack, double release) {
  if (t < attack) return t / attack;
  if (t > length - release) return std::max(0.0, (length - t) / release);
  return 1;
}

// Rises over `attack` seconds and stays.
double rise(double t, double attack) { return std::min(1.0, t / attack); }

double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A swept tone whose frequency runs centreHz - swingHz * cos(2π sweepsHz t). Its phase is
// integrated in closed form, so with whole cycles and whole sweeps in the buffer it repeats
// exactly at the end.
void sweep(std::span<float> out, double centreHz, double swingHz, double sweepsHz) {
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = timeOf(i);
    double phase =
        kTau * (centreHz * t - swingHz / (kTau * sweepsHz) * std::sin(kTau * sweepsHz * t));
    out[i] = static_cast<float>(partials(phase, 5, 1.6));
  }
}

// A struck note added in place: fast attack, exponential decay, zero at its end. `wrap` carries a
// tail past the buffer's end round to its start, as a loop plays it.
struct Note {
  double start, seconds, hz;
  double level;  // 0 to 1
  double decay;  // seconds for the note to fall to 1/e
  int harmonics = 3;
};
void addNote(std::span<float> out, const Note& n, bool wrap) {
  auto first = static_cast<std::size_t>(n.start * kSampleRate);
  auto count = static_cast<std::size_t>(n.seconds * kSampleRate);
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t at = first + i;
    if (at >= out.size() && !wrap) break;
    double t = timeOf(i);
    double env = gate(t, n.seconds, 0.005, 0.03) * std::exp(-t / n.decay);
    out[at % out.size()] +=
        static_cast<float>(n.level * env * partials(kTau * n.hz * t, n.harmonics, 2));
  }
}

// A percussive burst at `start`: noise and a ringing partial, both dying away fast.
void addClick(std::span<float> out, Noise& noise, double start, double ringHz, double level) {
  auto first = static_cast<std::size_t>(start * kSampleRate);
  for (std::size_t i = first; i < out.size(); ++i) {
    double t = timeOf(i - first);
    if (t > 0.06) break;
    double burst = noise.next() * std::exp(-t / 0.0015);
    double ring = std::sin(kTau * ringHz * t) * std::exp(-t / 0.012);
    out[i] += static_cast<float>(level * rise(t, 0.0004) * (0.6 * burst + ring));
  }
}

}  // namespace

// Wail: one slow rise and fall a loop, 500 to 1400 Hz.
void sirenWail(std::span<float> out) { sweep(out, 950, 450, 1.0 / lengthOf(out)); }

// Yelp: four fast sweeps a second, 600 to 1500 Hz.
void sirenYelp(std::span<float> out) { sweep(out, 1050, 450, 4); }

// A 60 Hz drone with its harmonics, pulsing at 15 Hz as the cylinders fire; every part is a whole
// number of hertz, so a one-second buffer holds whole cycles. Pitch follows the car.
void engineHum(std::span<float> out) {
  constexpr double kLevels[] = {1.0, 0.6, 0.45, 0.25, 0.15};
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = timeOf(i);
    double sum = 0;
    for (int k = 0; k < 5; ++k) sum += kLevels[k] * std::sin(kTau * 60 * (k + 1) * t);
    out[i] = static_cast<float>(sum * (1 + 0.35 * std::sin(kTau * 15 * t)));
  }
}

// Eight bars at 120 beats a minute over A minor, F, C and G: kick, bass on the beat, an arpeggio
// in eighths and a soft pad; notes ringing past the end wrap round to the start.
void music(std::span<float> out) {
  struct Chord {
    int bass;
    int tones[3];
  };
  constexpr Chord kChords[] = {
      {45, {69, 72, 76}}, {41, {65, 69, 72}}, {48, {67, 72, 76}}, {43, {67, 71, 74}}};
  constexpr double kBeat = 0.5;  // seconds
  constexpr int kArpeggio[] = {0, 1, 2, 1, 0, 2, 1, 2};
  int bars = static_cast<int>(lengthOf(out) / (4 * kBeat));
  for (int bar = 0; bar < bars; ++bar) {
    const Chord& c = kChords[bar % 4];
    double at = bar * 4 * kBeat;
    for (int tone : c.tones) addNote(out, {at, 2.2, midiHz(tone - 12), 0.08, 1.5, 2}, true);
    for (int beat = 0; beat < 4; ++beat) {
      double b = at + beat * kBeat;
      addNote(out, {b, 0.45, midiHz(c.bass), 0.35, 0.3, 4}, true);
      if (beat % 2 == 0) addNote(out, {b, 0.2, 55, 0.5, 0.06, 1}, true);
    }
    for (int step = 0; step < 8; ++step)
      addNote(out, {at + step * kBeat / 2, 0.4, midiHz(c.tones[kArpeggio[step]]), 0.12, 0.15},
              true);
  }
}

// Two buzzy tones a third apart, as a car horn sounds.
void horn(std::span<float> out) {
  double length = lengthOf(out);
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = timeOf(i);
    double tone = partials(kTau * 415 * t, 8, 1) + partials(kTau * 520 * t, 8, 1);
    out[i] = static_cast<float>(gate(t, length, 0.008, 0.04) * tone);
  }
}

// A pea whistle: a high note trilled 28 times a second, with breath.
void whistle(std::span<float> out) {
  Noise noise;
  double length = lengthOf(out), phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = timeOf(i);
    double trill = std::sin(kTau * 28 * t);
    phase += kTau * (2900 + 160 * trill) / kSampleRate;
    double tone = (0.75 + 0.25 * trill) * std::sin(phase) + 0.08 * noise.next();
    out[i] = static_cast<float>(gate(t, length, 0.02, 0.06) * tone);
  }
}

// A harsh low square.
void buzzer(std::span<float> out) {
  double length = lengthOf(out);
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = timeOf(i);
    out[i] =
        static_cast<float>(gate(t, length, 0.005, 0.02) * partials(kTau * 140 * t, 15, 1, true));
  }
}

// The ratchet of a cuff closing, tooth by tooth, and the lock's last snap.
void handcuffs(std::span<float> out) {
  Noise noise;
  for (int tooth = 0; tooth < 5; ++tooth) addClick(out, noise, 0.045 * tooth, 3300, 0.45);
  addClick(out, noise, 0.28, 5100, 1.0);
}

void buttonClick(std::span<float> out) {
  Noise noise;
  addClick(out, noise, 0, 1800, 1.0);
}

// The relay of the turn signals.
void signalTick(std::span<float> out) {
  Noise noise;
  addClick(out, noise, 0, 900, 1.0);
  addClick(out, noise, 0.012, 2400, 0.3);
}

// A thump, crumpling metal ringing down and broken glass.
void crash(std::span<float> out) {
  Noise noise;
  constexpr double kRings[] = {870, 1230, 2310};  // Hz
  double rumble = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = timeOf(i);
    rumble += 0.08 * (noise.next() - rumble);  // low-passed noise
    double rings = 0;
    for (double hz : kRings) rings += std::sin(kTau * hz * t);
    double thump = std::sin(kTau * 60 * t) * std::exp(-t / 0.15);
    out[i] = static_cast<float>(rise(t, 0.002) * (2.5 * rumble * std::exp(-t / 0.35) +
                                                  0.15 * rings * std::exp(-t / 0.4) + thump));
  }
  constexpr double kShards[] = {0.09, 0.16, 0.27, 0.35, 0.52, 0.7};  // seconds
  for (std::size_t k = 0; k < std::size(kShards); ++k)
    addClick(out, noise, kShards[k], 4200 + 700 * k, 0.35);
}

// C E G C rising, the last one left to ring.
void successJingle(std::span<float> out) {
  constexpr int kNotes[] = {72, 76, 79, 84};
  for (int k = 0; k < 4; ++k)
    addNote(out, {0.12 * k, k == 3 ? 0.8 : 0.4, midiHz(kNotes[k]), 1.0, k == 3 ? 0.3 : 0.15},
            false);
}

// Rubber sliding on tarmac: a high note that wavers seven times a second, roughened by an
// inharmonic partial and a fast flutter; every part a whole number of hertz, so it loops.
void tyreSqueal(std::span<float> out) {
  sweep(out, 1100, 70, 7);
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = timeOf(i);
    double rough = out[i] + 0.3 * std::sin(kTau * 1733 * t);
    out[i] = static_cast<float>(rough * (0.75 + 0.25 * std::sin(kTau * 23 * t)));
  }
}

// A body panel struck: a dull thump and a short metallic rattle.
void knock(std::span<float> out) {
  Noise noise;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = timeOf(i);
    double thump = std::sin(kTau * 85 * t) * std::exp(-t / 0.07);
    double rattle = std::sin(kTau * 640 * t) * std::sin(kTau * 1130 * t) * std::exp(-t / 0.05);
    out[i] = static_cast<float>(rise(t, 0.001) * (thump + 0.5 * rattle) +
                                0.3 * noise.next() * std::exp(-t / 0.02));
  }
}

// A car door shutting: the latch's click on a low, short thud.
void door(std::span<float> out) {
  Noise noise;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = timeOf(i);
    out[i] = static_cast<float>(rise(t, 0.002) * std::sin(kTau * 70 * t) * std::exp(-t / 0.06));
  }
  addClick(out, noise, 0.004, 2600, 0.6);
  addClick(out, noise, 0.03, 1700, 0.3);
}

}  // namespace dv::engine::synth
