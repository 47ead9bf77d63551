// The player's options: one stored integer key each, with its default and range, read back with
// a check (a bad stored value is reported on standard error and its default used) and pushed to
// the engine. The scripts an option tunes read it where they use it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/input.h"

namespace dv::flow {

struct Option {
  std::string_view key;  // the stored key, its own: none of the game's other keys
  int fallback;          // the default, also what a bad stored value gives
  int min, max;          // inclusive
};

namespace options {
// Loudness, % of the rules' own.
inline constexpr Option MasterVolume{"optionsMasterVolume", 100, 0, 100};
inline constexpr Option EffectsVolume{"optionsEffectsVolume", 100, 0, 100};
inline constexpr Option MusicVolume{"optionsMusicVolume", 100, 0, 100};
// Picture: the 3D view's share of the device's pixels (%), and on (1) / off (0) switches.
inline constexpr Option RenderScale{"optionsRenderScale", 100, 50, 100};
inline constexpr Option RenderScaleAuto{"optionsRenderScaleAuto", 0, 0, 1};
inline constexpr Option Shadows{"optionsShadows", 1, 0, 1};
inline constexpr Option FrameRate{"optionsFrameRate", 0, 0, 1};
inline constexpr Option FullScreen{"optionsFullScreen", 0, 0, 1};
// Feel, % of the car's own: how far a steering input turns the wheels and how fast they come
// back; how far a tilt steers, and the tilt ignored around level (% of a full tilt).
inline constexpr Option Steering{"optionsSteering", 100, 50, 200};
inline constexpr Option SteerReturn{"optionsSteerReturn", 100, 50, 200};
inline constexpr Option TiltSensitivity{"optionsTiltSensitivity", 100, 50, 200};
inline constexpr Option TiltDeadZone{"optionsTiltDeadZone", 0, 0, 30};
// The orbit camera on foot, tenths of a degree per frame at full stick (the rule's 2 degrees).
inline constexpr Option CameraSpeed{"optionsCameraSpeed", 20, 5, 60};
inline constexpr Option Rumble{"optionsRumble", 1, 0, 1};

inline constexpr std::array all = {
    MasterVolume,    EffectsVolume, MusicVolume, RenderScale, RenderScaleAuto,
    Shadows,         FrameRate,     FullScreen,  Steering,    SteerReturn,
    TiltSensitivity, TiltDeadZone,  CameraSpeed, Rumble,
};
}  // namespace options

// The stored value, or the default when the key is missing, out of range or not a number (the
// last two said once per run on standard error).
int option(const Option& o);
// Clamped into the range, then stored.
void setOption(const Option& o, int value);
// A % option as a factor (100 % is 1).
float optionFactor(const Option& o);

// The stored key of a binding row ("optionsBinding.throttle.W"), which holds its source as text
// while it differs from the default.
std::string bindingKey(const Controls::Binding& b);
// Rebinds the engine's rows from the store; a stored source that is not text, is empty, too long,
// or of the other device is said on standard error and the row keeps its default.
void applyBindings();
// Stores every row that differs from its default and forgets the others.
void storeBindings();

// Hands every engine-side option (sound mix, picture, bindings) to the engine.
void applyOptions();

}  // namespace dv::flow
