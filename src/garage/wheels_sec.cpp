/*
 * A press and the scene's start both end in show, which leaves one set active.
 */
#include "garage/wheels_sec.h"

#include "flow/vocabulary.h"
#include "platform/settings_store.h"

namespace dv::garage {

void WheelsSec::onBegin() {
  int set = settings().getInt(flow::keys::Wheels.name);
  // Given a number outside 0 to 6, show would switch every set off.
  if (set >= 0 && set < static_cast<int>(kSets)) show(set);
}

void WheelsSec::WheelNO() { choose(0); }

void WheelsSec::choose(int set) {
  click.play();
  settings().setInt(flow::keys::Wheels.name, set);
  show(set);
}

void WheelsSec::show(int set) {
  for (std::size_t s = 0; s < sets.size(); ++s) sets[s].setActive(static_cast<int>(s) == set);
}

DV_SCRIPT(WheelsSec);

}  // namespace dv::garage
