/*
 * Looks up four lamp objects of the stored car once at begin, then only switches them: one pair on
 * press and release, the other through the two reversing calls.
 */
#include "vehicle/fren_system.h"

#include "vehicle/rig.h"

namespace dv::vehicle {

void FrenSystem::onBegin() {
  constexpr auto range = flow::CarRange::Drivable;
  // When the stored car is outside the drivable range the lookups are skipped and the four handles
  // keep what they held.
  if (!knowsStoredCar(range)) return;
  solFren = chosenCarPart(range, flow::rig::SolFren);
  sagFren = chosenCarPart(range, flow::rig::SagFren);
  solReverse = chosenCarPart(range, flow::rig::ReverseSol);
  sagReverse = chosenCarPart(range, flow::rig::ReverseSag);
}

void FrenSystem::onPress(const Pointer&) {
  solFren.setActive(true);
  sagFren.setActive(true);
}

void FrenSystem::onRelease(const Pointer&) {
  solFren.setActive(false);
  sagFren.setActive(false);
}

void FrenSystem::ReverseON() {
  solReverse.setActive(true);
  sagReverse.setActive(true);
}

void FrenSystem::ReverseOFF() {
  solReverse.setActive(false);
  sagReverse.setActive(false);
}

DV_SCRIPT(FrenSystem);

}  // namespace dv::vehicle
