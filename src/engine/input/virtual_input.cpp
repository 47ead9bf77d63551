/*
 * Keeps one float per name and routes the static Input calls to the running engine's store.
 * Reading a name never set gives 0 and adds no entry.
 */
#include "engine/input/virtual_input.h"

#include <cassert>

#include "platform/input.h"
#include "platform/math.h"

namespace dv::engine {

// An engine must be running: the assert is the sole check before the dereference.
VirtualInput& VirtualInput::current() {
  assert(running() && "no engine is running");
  return *running();
}

float VirtualInput::value(std::string_view name) const {
  auto it = values_.find(name);
  return it == values_.end() ? 0.0f : it->second;
}

void VirtualInput::set(std::string_view name, float value) {
  auto it = values_.find(name);
  if (it == values_.end())
    values_.emplace(std::string(name), value);
  else
    it->second = value;
}

}  // namespace dv::engine

namespace dv {
float Input::value(std::string_view name) { return engine::VirtualInput::current().value(name); }
void Input::rumble(float strength, float seconds) {
  // A strength of 1.5 becomes 1, and a negative duration 0.
  engine::VirtualInput::current().rumble({clamp01(strength), seconds < 0 ? 0 : seconds});
}
void Input::set(std::string_view name, float value) {
  engine::VirtualInput::current().set(name, value);
}
}  // namespace dv
