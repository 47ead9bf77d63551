/*
 * Stores the number of a wheel set and shows that set alone; onBegin repeats only the showing,
 * without the click or a new write.
 */
#include "garage/wheels_sec.h"

#include "flow/vocabulary.h"
#include "platform/settings_store.h"

namespace dv::garage {

namespace {
constexpr int kLastSet = 6;
}

void WheelsSec::onBegin() {
  int set = settings().getInt(flow::keys::Wheels.name);
  if (set >= 0 && set <= kLastSet) show(set);
}

void WheelsSec::WheelNO() { choose(0); }

void WheelsSec::choose(int set) {
  click.play();
  settings().setInt(flow::keys::Wheels.name, set);
  show(set);
}

void WheelsSec::show(int set) {
  // The order here gives the stored number its meaning: 0 picks wheelsDef and 3 picks wheels3, so
  // reordering would change what saved choices show.
  SceneObject sets[] = {wheelsDef, wheels, wheels2, wheels3, wheels4, wheels5, wheels6};
  for (int s = 0; s <= kLastSet; ++s) sets[s].setActive(s == set);
}

DV_SCRIPT(WheelsSec);

}  // namespace dv::garage
