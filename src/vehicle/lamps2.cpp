#include "vehicle/lamps2.h"

#include <optional>

namespace dv::vehicle {

namespace {
// One step of the chase: the red and the blue lamp it lights (from 0), and whether the small red
// lamp takes over from the small blue one (true), the other way round (false), or neither moves.
struct ChaseStep {
  std::size_t red;
  std::size_t blue;
  std::optional<bool> smallRed;
};
constexpr std::array<ChaseStep, 3> kChase = {{{0, 2, false}, {1, 1, true}, {2, 0, std::nullopt}}};
}  // namespace

void Lamps2::onEnabled() { start(Example()); }

TimedRoutine Lamps2::Example() {
  for (std::size_t step = 0; step < kChase.size(); ++step) {
    showStep(step);
    co_await wait(kStepSeconds);
  }
  start(Example());
}

// Each step puts out the lamps the step before lit.
void Lamps2::showStep(std::size_t step) {
  const ChaseStep& now = kChase[step];
  const ChaseStep& before = kChase[(step + kChase.size() - 1) % kChase.size()];
  redLight[before.red].setActive(false);
  redLight[now.red].setActive(true);
  blueLight[now.blue].setActive(true);
  blueLight[before.blue].setActive(false);
  if (!now.smallRed) return;
  SceneObject on = *now.smallRed ? redLightSmall : blueLightSmall;
  SceneObject off = *now.smallRed ? blueLightSmall : redLightSmall;
  off.setActive(false);
  on.setActive(true);
}

DV_SCRIPT(Lamps2);

}  // namespace dv::vehicle
