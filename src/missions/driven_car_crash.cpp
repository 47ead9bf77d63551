/*
 * Scans the children of cars at begin; the first that qualifies supplies both Checkpoint1
 * references.
 */
#include "missions/driven_car_crash.h"

#include "missions/checkpoint1.h"

namespace dv::missions {

void DrivenCarCrash::onBegin() {
  auto* finish = object().script<Checkpoint1>();
  if (!finish) return;
  for (std::size_t i = 0, n = cars.childCount(); i < n; ++i) {
    SceneObject car = cars.child(i);
    auto* crash = car.script<world::ArabaCrash>();
    // A car under an inactive parent is skipped too, even if itself active.
    if (!car.activeInHierarchy() || !crash) continue;
    finish->script2 = ScriptRef<world::ArabaCrash>(car);
    finish->CrashSound = crash->Crash.object();
    return;
  }
}

DV_SCRIPT(DrivenCarCrash);

}  // namespace dv::missions
