/*
 * Wakes botCar[0] for whatever enters, but judges exits by object name, so other leavers do not
 * put it to sleep.
 */
#include "world/bot_car_enable.h"

#include "flow/vocabulary.h"

namespace dv::world {

void BotCarEnable::onZoneEnter(SceneObject /*other*/) {
  if (!botCar[0].activeInHierarchy()) botCar[0].setActive(true);
}

void BotCarEnable::onZoneExit(SceneObject other) {
  if (other.name() == flow::names::BotCarTaxi) botCar[0].setActive(false);
}

DV_SCRIPT(BotCarEnable);

}  // namespace dv::world
