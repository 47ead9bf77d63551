// The platform's Controls, answered by the running engine's binding table and its UI.
#include <string>
#include <vector>

#include "engine/input/bindings.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_system.h"
#include "platform/input.h"

namespace dv::engine {
namespace {
// Looked up afresh on each call, as the table may be null; each control below then does nothing or
// returns an empty, false or -1 answer.
BindingTable* table() { return BindingTable::current(); }
}  // namespace
}  // namespace dv::engine

namespace dv {

using engine::Engine;

// The on-screen buttons keyed in the scene join the rows as they are met.
std::vector<Controls::Binding> Controls::bindings() {
  using engine::BindingTable;
  BindingTable* t = engine::table();
  if (!t) return {};
  // Must come before the rows are read, so that buttons added here can appear in this same answer.
  for (const auto& [key, element] : Engine::current().ui().keyedElements())
    t->addButton(key, element.path());
  std::vector<Binding> out;
  // Keeps the table's row order, since rebind() hands its row number straight to the table as an
  // index.
  for (const engine::InputBinding& r : t->rows()) {
    std::string input(r.input.empty() ? "button" : r.input);
    out.push_back({input + "." + r.defaultSource, r.source, r.defaultSource, std::string(r.input),
                   r.scale, BindingTable::isPad(r.defaultSource), BindingTable::rebindable(r),
                   r.element});
  }
  return out;
}

int Controls::rebind(int row, std::string_view source) {
  auto* t = engine::table();
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (!t || row < 0) return -1;
  auto swapped = t->rebind(static_cast<std::size_t>(row), source);
  // A row number comes back only when the table reports a swapped row. -1 stands for no table, a
  // negative row or no row reported, so callers can't tell these apart.
  return swapped ? static_cast<int>(*swapped) : -1;
}

void Controls::resetBindings() {
  if (auto* t = engine::table()) t->reset();
}
void Controls::captureKey() {
  if (auto* t = engine::table()) t->capture();
}
void Controls::cancelCapture() {
  if (auto* t = engine::table()) t->cancelCapture();
}
bool Controls::capturing() {
  auto* t = engine::table();
  return t && t->capturing();
}
std::string Controls::capturedKey() {
  auto* t = engine::table();
  return t ? t->takeCaptured() : std::string();
}

void Controls::holdMenuKeys() {
  if (auto* t = engine::table()) t->holdMenu();
}
std::vector<std::string> Controls::takeMenuKeys() {
  auto* t = engine::table();
  return t ? t->takeMenuKeys() : std::vector<std::string>{};
}

}  // namespace dv
