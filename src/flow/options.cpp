#include "flow/options.h"

#include <iostream>
#include <set>
#include <string>

#include "platform/runtime.h"
#include "platform/settings_store.h"

namespace dv::flow {

namespace {

// Each bad value once per run: a scene load reads the options again.
void reportOnce(const Option& o, const std::string& what) {
  static std::set<std::string> said;
  std::string line = "devriye: the stored option \"" + std::string(o.key) + "\" " + what +
                     "; using its default " + std::to_string(o.fallback);
  if (said.insert(line).second) std::cerr << line << '\n';
}

}  // namespace

int option(const Option& o) {
  const SettingsStore& store = settings();
  if (!store.hasKey(o.key)) return o.fallback;
  if (std::string text = store.getString(o.key); !text.empty()) {
    reportOnce(o, "holds the text \"" + text + "\", not a number");
    return o.fallback;
  }
  int value = store.getInt(o.key);
  if (value < o.min || value > o.max) {
    reportOnce(o, "holds " + std::to_string(value) + ", outside " + std::to_string(o.min) +
                      " to " + std::to_string(o.max));
    return o.fallback;
  }
  return value;
}

void setOption(const Option& o, int value) {
  settings().setInt(o.key, value < o.min ? o.min : value > o.max ? o.max : value);
}

float optionFactor(const Option& o) { return static_cast<float>(option(o)) / 100.0f; }

void applyOptions() {
  using namespace options;
  Audio::setMix(optionFactor(MasterVolume), optionFactor(EffectsVolume),
                optionFactor(MusicVolume));
  Screen::setRenderScale(optionFactor(RenderScale));
  Screen::setRenderScaleAuto(option(RenderScaleAuto) == 1);
  Screen::setShadows(option(Shadows) == 1);
  Screen::setWindowFullScreen(option(FullScreen) == 1);
}

}  // namespace dv::flow
