/*
 * Turns named keys, pad buttons and axes into values of virtual inputs, through a table of rows
 * the player can edit. InputBinder remembers which sources are held and where the axes stand; key
 * and axis update that state, then refresh sums the rows of the inputs concerned and writes them
 * to VirtualInput. Rebinding and resetting raise the table's change count, which the binder
 * compares at each event to notice new rows. Capture and menu holding stay outside the binder:
 * offer and offerMenu just tell the caller whether a press was taken.
 */
#include "engine/input/bindings.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/input.h"
#include "platform/math.h"

namespace dv::engine {

namespace {

constexpr float kDeadZone = 0.15f;  // of a stick's travel
constexpr std::string_view kCancel = "Escape";

struct DefaultBinding {
  std::string_view source, input;
  float scale;
  std::string_view help;
};

// Order matters where a source appears twice: pressedBy takes the first row with a given default,
// so W stands for throttle, not stickY.
constexpr DefaultBinding kDefaults[] = {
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

// Sticks, triggers and tilt move; everything else is pressed. The triggers are axes too.
constexpr std::string_view kAxes[] = {"Pad LeftX", "Pad LeftY", "Pad RightX", "Pad RightY",
                                      "Pad LT",    "Pad RT",    "Tilt"};

bool isAxis(std::string_view source) {
  return std::find(std::begin(kAxes), std::end(kAxes), source) != std::end(kAxes);
}

// Rows of one group never share a source; the car's and the officer's may (W drives and walks).
// An on-screen button's row shares with none.
constexpr int kEveryGroup = -1;
int groupOf(std::string_view input) {
  if (input.empty()) return kEveryGroup;
  for (std::string_view onFoot : {"stickX", "stickY", "lookX", "jump"})
    if (input == onFoot) return 1;
  return 0;
}

// Throttle and stickY may share a source, throttle and brake may not; an empty input conflicts
// with everything.
bool shareGroup(std::string_view a, std::string_view b) {
  int ga = groupOf(a), gb = groupOf(b);
  return ga == kEveryGroup || gb == kEveryGroup || ga == gb;
}

std::vector<InputBinding> defaults() {
  std::vector<InputBinding> rows;
  for (const DefaultBinding& d : kDefaults)
    rows.push_back({std::string(d.source), d.input, d.scale, d.help, std::string(d.source), {}});
  return rows;
}


}  // namespace

BindingTable::BindingTable() : rows_(defaults()) {}

BindingTable* BindingTable::current() { return running(); }

bool BindingTable::rebindable(const InputBinding& row) { return !isAxis(row.source); }

// With the defaults, moving throttle from W to Space gives W to the handbrake row, while jump, in
// the other group, keeps Space. Nothing is returned both for a refusal and for a change without a
// swap; changes() tells them apart.
std::optional<std::size_t> BindingTable::rebind(std::size_t row, std::string_view source) {
  if (row >= rows_.size() || !rebindable(rows_[row]) || isAxis(source) ||
      isPad(source) != isPad(rows_[row].source) || rows_[row].source == source)
    return std::nullopt;
  std::optional<std::size_t> swapped;
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (i != row && rows_[i].source == source && shareGroup(rows_[i].input, rows_[row].input)) {
      rows_[i].source = rows_[row].source;
      swapped = i;
      break;
    }
  rows_[row].source = source;
  ++changes_;
  return swapped;
}

// Matches defaults, not current sources, so content keeps its original key names. The view
// returned points into a row or is the caller's own, and lasts no longer than either.
std::string_view BindingTable::pressedBy(std::string_view uiKey) const {
  for (const InputBinding& r : rows_)
    if (r.defaultSource == uiKey) return r.source;
  return uiKey;
}

// Inverts pressedBy by trying the source itself and every default. With throttle moved from W to
// T, T yields T and W, while W yields nothing. Duplicates are dropped because W is the default of
// two rows.
std::vector<std::string> BindingTable::uiKeysOf(std::string_view source) const {
  std::vector<std::string> keys;
  auto add = [&](std::string_view k) {
    if (pressedBy(k) == source && std::find(keys.begin(), keys.end(), k) == keys.end())
      keys.emplace_back(k);
  };
  add(source);
  for (const InputBinding& r : rows_) add(r.defaultSource);
  return keys;
}

// Repeated calls add one row, since the first leaves its key as a default. Scale 0 and an empty
// input mean the row drives nothing, so the change count stays put.
void BindingTable::addButton(std::string_view key, std::string element) {
  for (const InputBinding& r : rows_)
    if (r.defaultSource == key) return;
  rows_.push_back({std::string(key), {}, 0, "on-screen button", std::string(key), std::move(element)});
}

// Button rows go too, until addButton is called for them again.
void BindingTable::reset() {
  rows_ = defaults();
  ++changes_;
}

void BindingTable::capture() {
  capturing_ = true;
  captured_.clear();
}

bool BindingTable::offer(std::string_view source) {
  if (!capturing_) return false;
  capturing_ = false;
  // Escape is still reported as taken, but leaves the captured text empty.
  if (source != kCancel) captured_ = source;
  return true;
}

std::string BindingTable::takeCaptured() {
  std::string taken;
  taken.swap(captured_);
  return taken;
}

bool BindingTable::offerMenu(std::string_view source, bool down) {
  static constexpr std::string_view kMenuKeys[] = {
      "Up",     "Down",   "Left",     "Right",    "Return",    "Keypad Enter", "Escape",
      "Pad Up", "Pad Down", "Pad Left", "Pad Right", "Pad A", "Pad B"};
  if (!menuHeld_ ||
      std::find(std::begin(kMenuKeys), std::end(kMenuKeys), source) == std::end(kMenuKeys))
    return false;
  // Releases are swallowed as well but not queued, so one press gives one menu key.
  if (down) menuKeys_.emplace_back(source);
  return true;
}

std::vector<std::string> BindingTable::takeMenuKeys() { return std::exchange(menuKeys_, {}); }

// The span views the table's own vector, so adding a button or resetting can invalidate it.
std::span<const InputBinding> inputBindings() {
  static const std::vector<InputBinding> fallback = defaults();
  if (BindingTable* table = BindingTable::current()) return table->rows();
  return fallback;
}

bool InputBinder::key(std::string_view name, bool down) {
  follow();
  const auto& rows = table_.rows();
  bool bound = std::any_of(rows.begin(), rows.end(),
                           [&](const InputBinding& b) { return b.source == name; });
  if (!bound) return false;
  // A repeated press or a stray release changes nothing here and writes no input, yet key still
  // returns true for a bound name.
  bool changed = down ? held_.emplace(name).second : held_.erase(std::string(name)) > 0;
  if (changed)
    for (const InputBinding& b : rows)
      if (b.source == name) refresh(b.input);
  return true;
}

void InputBinder::axis(std::string_view name, float value) {
  follow();
  // Values are cut, not rescaled: 0.14 becomes 0, while 0.2 stays 0.2.
  float v = std::fabs(value) < kDeadZone ? 0.0f : value;
  auto it = axes_.find(name);
  if (it != axes_.end() && it->second == v) return;
  axes_[std::string(name)] = v;
  for (const InputBinding& b : table_.rows())
    if (b.source == name) refresh(b.input);
}

void InputBinder::releaseAll() {
  // Walks a copy, because key erases from held_ as it goes.
  auto held = held_;
  for (const std::string& k : held) key(k, false);
  auto axes = axes_;
  for (const auto& [name, v] : axes) axis(name, 0);
}

// After a rebinding, every input this binder wrote is summed again from the new rows: a key held
// across the change no longer drives the row it left.
void InputBinder::follow() {
  if (table_.changes() == seen_) return;
  seen_ = table_.changes();
  auto written = written_;
  for (const std::string& input : written) refresh(input);
}

// Sums from scratch rather than adjusting the old value: W and Up together give 2, clamped to 1,
// and A with D gives 0. Pad LeftY at -1 has scale -1 and so gives stickY 1.
void InputBinder::refresh(std::string_view input) {
  float sum = 0;
  for (const InputBinding& b : table_.rows()) {
    if (b.input != input) continue;
    if (held_.contains(b.source)) sum += b.scale;
    if (auto it = axes_.find(b.source); it != axes_.end()) sum += b.scale * it->second;
  }
  input_.set(input, clamp(sum, -1.0f, 1.0f));
  written_.emplace(input);
}

}  // namespace dv::engine

