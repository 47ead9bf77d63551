// What each input action does, in the player's words and both languages: the options panel's key
// rows and the F1 list name the bindings by it.
#pragma once

#include <string_view>

#include "lang/captions.h"

namespace dv::lang {

struct ActionCaption {
  std::string_view input;
  float scale;
  bool pad;
  Caption caption;
};

inline constexpr ActionCaption kActionCaptions[] = {
    {"throttle", 1, false, {"Gaz", "Accelerate"}},
    {"brake", 1, false, {"Fren / geri", "Brake / reverse"}},
    {"steer", -1, false, {"Sola dön", "Steer left"}},
    {"steer", 1, false, {"Sağa dön", "Steer right"}},
    {"handbrake", 1, false, {"El freni", "Handbrake"}},
    {"stickY", 1, false, {"İleri yürü", "Walk forward"}},
    {"stickY", -1, false, {"Geri yürü", "Walk back"}},
    {"stickX", -1, false, {"Sola yürü", "Walk left"}},
    {"stickX", 1, false, {"Sağa yürü", "Walk right"}},
    {"lookX", -1, false, {"Kamera sola", "Camera left"}},
    {"lookX", 1, false, {"Kamera sağa", "Camera right"}},
    {"jump", 1, false, {"Zıpla", "Jump"}},
    {"throttle", 1, true, {"Gaz", "Accelerate"}},
    {"brake", 1, true, {"Fren / geri", "Brake / reverse"}},
    {"steer", 1, true, {"Direksiyon", "Steer"}},
    {"stickX", 1, true, {"Yana yürü", "Walk sideways"}},
    {"stickY", -1, true, {"Yürü", "Walk"}},
    {"handbrake", 1, true, {"El freni", "Handbrake"}},
    {"jump", 1, true, {"Zıpla", "Jump"}},
    {"lookX", 1, true, {"Kamera", "Camera"}},
    {"tilt", 1, false, {"Eğimle dön", "Tilt steering"}},
};

// The caption of the action that drives `input` by `scale`, from a key or from the pad; nothing
// for an action the table does not name.
constexpr const Caption* actionCaption(std::string_view input, float scale, bool pad) {
  for (const ActionCaption& a : kActionCaptions)
    if (a.input == input && a.scale == scale && a.pad == pad) return &a.caption;
  return nullptr;
}

}  // namespace dv::lang
