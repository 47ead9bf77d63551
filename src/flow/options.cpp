/*
 * Reads, checks and stores the player's options and key bindings, and hands the engine the ones it
 * applies itself. Reading an option tests the stored value against its range and falls back to the
 * default with a line on standard error; writing one clamps instead. Bindings are stored as text,
 * judged by badSource and then given to Controls row by row.
 */
#include "flow/options.h"

#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime.h"
#include "platform/settings_store.h"

namespace dv::flow {

namespace {

constexpr std::size_t kLongestSource = 24;  // characters; key and pad names are shorter

// Each bad value once per run: a scene load reads the options again.
void reportOnce(std::string_view key, const std::string& what, const std::string& fallback) {
  static std::set<std::string> said;
  std::string line = "devriye: the stored option \"" + std::string(key) + "\" " + what +
                     "; using its default " + fallback;
  // The whole line is the set's member, so the same key with another bad value is reported anew.
  if (said.insert(line).second) std::cerr << line << '\n';
}

void reportOnce(const Option& o, const std::string& what) {
  reportOnce(o.key, what, std::to_string(o.fallback));
}

// Why a stored source cannot go on the row; empty when it can.
std::string badSource(const Controls::Binding& b, const std::string& stored) {
  // The prefix alone tells the device: a name such as "Pad A" is refused on a keyboard row.
  bool pad = stored.starts_with("Pad ");
  if (stored.empty()) return "holds no text";
  // Tested before the device check, whose message quotes the stored text, so a quoted name has at
  // most 24 characters.
  if (stored.size() > kLongestSource) return "holds a name too long for a key";
  if (!b.rebindable) return "is for a row that does not change";
  if (pad != b.pad)
    return "holds \"" + stored + "\", " + (b.pad ? "not a controller button" : "not a key");
  return {};
}

}  // namespace

int option(const Option& o) {
  const SettingsStore& store = settings();
  if (!store.hasKey(o.key)) return o.fallback;
  // Text under the key means it holds no number, so getInt is not reached.
  if (std::string text = store.getString(o.key); !text.empty()) {
    reportOnce(o, "holds the text \"" + text + "\", not a number");
    return o.fallback;
  }
  int value = store.getInt(o.key);
  if (value < o.min || value > o.max) {
    reportOnce(o, "holds " + std::to_string(value) + ", outside " + std::to_string(o.min) + " to " +
                      std::to_string(o.max));
    return o.fallback;
  }
  return value;
}

void setOption(const Option& o, int value) {
  // RenderScale, 50 to 100, given 30 stores 50.
  settings().setInt(o.key, value < o.min ? o.min : value > o.max ? o.max : value);
}

float optionFactor(const Option& o) { return static_cast<float>(option(o)) / 100.0f; }

std::string bindingKey(const Controls::Binding& b) { return "optionsBinding." + b.id; }

void applyBindings() {
  // All rows return to their defaults first, so one whose key is missing or bad keeps no earlier
  // binding.
  Controls::resetBindings();
  const SettingsStore& store = settings();
  std::vector<Controls::Binding> rows = Controls::bindings();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::string key = bindingKey(rows[i]);
    if (!store.hasKey(key)) continue;
    std::string stored = store.getString(key);
    std::string why =
        stored.empty() ? "holds a number, not a key's name" : badSource(rows[i], stored);
    if (!why.empty()) {
      reportOnce(key, why, "\"" + rows[i].defaultSource + "\"");
      continue;
    }
    // The index is the row's place in bindings(), so the copied list must keep that order.
    Controls::rebind(static_cast<int>(i), stored);
  }
}

void storeBindings() {
  SettingsStore& store = settings();
  for (const Controls::Binding& b : Controls::bindings()) {
    if (b.source == b.defaultSource)
      store.deleteKey(bindingKey(b));
    else
      store.setString(bindingKey(b), b.source);
  }
}

void applyOptions() {
  using namespace options;
  applyBindings();
  Audio::setMix(optionFactor(MasterVolume), optionFactor(EffectsVolume), optionFactor(MusicVolume));
  Screen::setRenderScale(optionFactor(RenderScale));
  Screen::setRenderScaleAuto(option(RenderScaleAuto) == 1);
  Screen::setShadows(option(Shadows) == 1);
  Screen::setWindowFullScreen(option(FullScreen) == 1);
}

}  // namespace dv::flow
