// The generators behind the synthesised clips: each fills a buffer of kSampleRate samples a
// second. Looping clips are built from parts that repeat whole within the buffer, or wrap around
// its end, so the last sample leads smoothly into the first. Times are in seconds and
// frequencies in hertz throughout.
#pragma once

#include <span>

namespace dv::engine::synth {

void sirenWail(std::span<float> out);
void sirenYelp(std::span<float> out);
void engineHum(std::span<float> out);
void music(std::span<float> out);
void horn(std::span<float> out);
void whistle(std::span<float> out);
void buzzer(std::span<float> out);
void handcuffs(std::span<float> out);
void buttonClick(std::span<float> out);
void signalTick(std::span<float> out);
void crash(std::span<float> out);
void successJingle(std::span<float> out);
void tyreSqueal(std::span<float> out);
void knock(std::span<float> out);
void door(std::span<float> out);

}  // namespace dv::engine::synth
