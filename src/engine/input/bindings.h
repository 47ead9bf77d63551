// Keyboard, game-controller and tilt bindings to the virtual inputs the on-screen controls also
// write (throttle, brake, steer, ...). Keys and pad buttons that press on-screen buttons are
// named on the buttons themselves in content (their "key" field, see engine/ui).
#pragma once

#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "engine/input/virtual_input.h"

namespace dv::engine {

// A key or pad button held, or an axis moved, adds `scale` times its value to the input.
struct InputBinding {
  std::string_view source;  // "W", "Up", "Pad A", "Pad LeftX", "Tilt"
  std::string_view input;   // the virtual input
  float scale;
  std::string_view help;  // for the bindings overlay
};

std::span<const InputBinding> inputBindings();

// Sums what every bound source gives into the virtual inputs, clamped to -1..1. An input is
// written only when a source bound to it changes, so the console and touch controls still own
// it in between.
class InputBinder {
 public:
  explicit InputBinder(VirtualInput& input) : input_(input) {}
  // True when the key is bound here.
  bool key(std::string_view name, bool down);
  void axis(std::string_view name, float value);
  // Everything back to rest (focus lost: keys released elsewhere never reach us).
  void releaseAll();

 private:
  void refresh(std::string_view input);
  VirtualInput& input_;
  std::set<std::string, std::less<>> held_;
  std::map<std::string, float, std::less<>> axes_;
};

}  // namespace dv::engine
