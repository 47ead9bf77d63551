/*
 * Turns named keys and axes into input values through one fixed table. key and axis record the
 * state of a source and, when it changed, call refresh for each input the table ties to it.
 * refresh adds up every source of that input afresh, so the order of presses and releases does not
 * matter.
 */
#include "engine/input/bindings.h"

#include <algorithm>
#include <cmath>

#include "platform/math.h"

namespace dv::engine {

namespace {

constexpr float kDeadZone = 0.15f;  // of a stick's travel

// A source may feed several inputs and an input may have several sources; W drives both throttle
// and stickY.
constexpr InputBinding kBindings[] = {
    {"W", "throttle", 1, "accelerate"},
    {"Up", "throttle", 1, "accelerate"},
    {"S", "brake", 1, "brake / reverse"},
    {"Down", "brake", 1, "brake / reverse"},
    {"A", "steer", -1, "steer left"},
    {"Left", "steer", -1, "steer left"},
    {"D", "steer", 1, "steer right"},
    {"Right", "steer", 1, "steer right"},
    {"Space", "handbrake", 1, "handbrake"},
    {"W", "stickY", 1, "walk forward"},
    {"S", "stickY", -1, "walk back"},
    {"A", "stickX", -1, "walk left"},
    {"D", "stickX", 1, "walk right"},
    {"Left", "lookX", -1, "turn the camera left, on foot"},
    {"Right", "lookX", 1, "turn the camera right, on foot"},
    {"Space", "jump", 1, "jump, on foot"},
    {"Pad RT", "throttle", 1, "accelerate"},
    {"Pad LT", "brake", 1, "brake / reverse"},
    {"Pad LeftX", "steer", 1, "steer"},
    {"Pad LeftX", "stickX", 1, "walk sideways"},
    {"Pad LeftY", "stickY", -1, "walk"},
    {"Pad A", "handbrake", 1, "handbrake"},
    {"Pad A", "jump", 1, "jump, on foot"},
    {"Pad RightX", "lookX", 1, "turn the camera, on foot"},
    {"Tilt", "tilt", 1, "tilt steering"},
};

}  // namespace

std::span<const InputBinding> inputBindings() { return kBindings; }

// Returns whether the key is bound, not whether anything changed; a repeated press is accepted but
// refreshes nothing.
bool InputBinder::key(std::string_view name, bool down) {
  bool bound = std::any_of(std::begin(kBindings), std::end(kBindings),
                           [&](const InputBinding& b) { return b.source == name; });
  if (!bound) return false;
  bool changed = down ? held_.emplace(name).second : held_.erase(std::string(name)) > 0;
  if (changed)
    for (const InputBinding& b : kBindings)
      if (b.source == name) refresh(b.input);
  return true;
}

void InputBinder::axis(std::string_view name, float value) {
  // Values outside the dead zone are not rescaled: 0.1 becomes 0, 0.2 stays 0.2.
  float v = std::fabs(value) < kDeadZone ? 0.0f : value;
  auto it = axes_.find(name);
  if (it != axes_.end() && it->second == v) return;
  axes_[std::string(name)] = v;
  for (const InputBinding& b : kBindings)
    if (b.source == name) refresh(b.input);
}

void InputBinder::releaseAll() {
  // key erases from held_, so the loop walks a copy.
  auto held = held_;
  for (const std::string& k : held) key(k, false);
  auto axes = axes_;
  for (const auto& [name, v] : axes) axis(name, 0);
}

void InputBinder::refresh(std::string_view input) {
  float sum = 0;
  for (const InputBinding& b : kBindings) {
    if (b.input != input) continue;
    if (held_.contains(b.source)) sum += b.scale;
    if (auto it = axes_.find(b.source); it != axes_.end()) sum += b.scale * it->second;
  }
  // W and Up together sum to 2 and give 1, and releasing one still leaves 1; A and D cancel to 0.
  input_.set(input, clamp(sum, -1.0f, 1.0f));
}

}  // namespace dv::engine
