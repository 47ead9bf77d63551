// Keyboard, game-controller and tilt bindings to the virtual inputs the on-screen controls also
// write (throttle, brake, steer, ...). The player may rebind each row (the options panel); keys
// and pad buttons that press on-screen buttons are named on the buttons themselves in content
// (their "key" field, see engine/ui).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/running.h"
#include "engine/input/virtual_input.h"

namespace dv::engine {

// A key or pad button held, or an axis moved, adds `scale` times its value to the input.
struct InputBinding {
  std::string source;      // "W", "Up", "Pad A", "Pad LeftX", "Tilt"
  std::string_view input;  // the virtual input; empty for an on-screen button's row
  float scale;
  std::string_view help;  // for the bindings overlay
  std::string defaultSource;
  std::string element;  // an on-screen button's path, for its row
};

// The bindings as the player has them: the game's defaults, any row rebound. Within one group
// (driving, on foot) a source drives one row; rebinding to a source another row of the group
// holds swaps the two, so nothing is silently lost. Axes and tilt stay where they are.
// The buttons keyed in content join as rows of their own while they are on screen.
class BindingTable : public Running<BindingTable> {
 public:
  BindingTable();
  // The table of the running engine, or null.
  static BindingTable* current();

  const std::vector<InputBinding>& rows() const { return rows_; }
  // Whether the row's source is a button or key that a press may replace (not an axis).
  static bool rebindable(const InputBinding& row);
  static bool isPad(std::string_view source) { return source.starts_with("Pad "); }
  // The row whose source is now `source`; the row that gave it up in a swap, or nothing.
  // Nothing changes for an axis row or a source of the other device.
  std::optional<std::size_t> rebind(std::size_t row, std::string_view source);
  void reset();
  // A row for an on-screen button keyed in content, unless it has one or its key is a default of
  // an input's row (the gas pedal's W follows the accelerator). Such a row swaps with any row.
  void addButton(std::string_view key, std::string element);
  // The key that now presses an on-screen element keyed to `uiKey` in content: the source of
  // the first row whose default it is (the gas pedal, keyed W, follows the accelerator), else the
  // key itself.
  std::string_view pressedBy(std::string_view uiKey) const;
  // The content keys a press of `source` stands for, by pressedBy.
  std::vector<std::string> uiKeysOf(std::string_view source) const;
  // Counts every change, so that holders of pressed keys can let go.
  long changes() const { return changes_; }

  // The next key or pad button pressed is kept here and reaches nothing else; Escape ends the
  // wait with nothing.
  void capture();
  void cancelCapture() { capturing_ = false; }
  bool capturing() const { return capturing_; }
  // A press offered first to a waiting capture: true when it took it.
  bool offer(std::string_view source);
  // What the capture took, once; empty until then.
  std::string takeCaptured();

  // A menu that holds the keys (the options panel) says so every frame it is open: meanwhile
  // the arrows, Return, Escape and the pad's d-pad, A and B go to it and nowhere else.
  void holdMenu() { menuHeld_ = true; }
  // The engine's frame begins: the menu holds the keys again only if it says so again.
  void beginFrame() { menuHeld_ = false; }
  // A press or release offered to the menu: true when it took it.
  bool offerMenu(std::string_view source, bool down);
  std::vector<std::string> takeMenuKeys();

 private:
  std::vector<InputBinding> rows_;
  long changes_ = 0;
  bool capturing_ = false;
  std::string captured_;
  bool menuHeld_ = false;
  std::vector<std::string> menuKeys_;
};

// The rows of the running table, or the defaults.
std::span<const InputBinding> inputBindings();

// Sums what every bound source gives into the virtual inputs, clamped to -1..1. An input is
// written only when a source bound to it changes, so the console and touch controls still own
// it in between.
class InputBinder {
 public:
  InputBinder(VirtualInput& input, const BindingTable& table)
      : input_(input), table_(table), seen_(table.changes()) {}
  // True when the key is bound here.
  bool key(std::string_view name, bool down);
  void axis(std::string_view name, float value);
  // Everything back to rest (focus lost: keys released elsewhere never reach us).
  void releaseAll();
  // After the table changed, sums every input it wrote again from the new rows.
  void follow();

 private:
  void refresh(std::string_view input);
  VirtualInput& input_;
  const BindingTable& table_;
  long seen_ = 0;
  std::set<std::string, std::less<>> written_;
  std::set<std::string, std::less<>> held_;
  std::map<std::string, float, std::less<>> axes_;
};

}  // namespace dv::engine
