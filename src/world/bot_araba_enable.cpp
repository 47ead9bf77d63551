/*
 * Moves the activation volume in a self-restarting routine and switches a traffic group from zone
 * events, which meet through the volume's tag.
 */
#include "world/bot_araba_enable.h"

#include "flow/vocabulary.h"

namespace dv::world {

void BotArabaEnable1::onBegin() {
  // Switched off, the marker still supplies the position that Example reads.
  yee.setActive(false);
  start(Example());
}

TimedRoutine BotArabaEnable1::Example() {
  ColliderYee.setPosition(yee.position());
  co_await wait(kJumpEvery);
  start(Example());
}

// Acting on stay also wakes the group when the volume was already inside.
void BotArabaEnable2::onZoneStay(SceneObject other) {
  if (other.tag() == flow::tags::BotCarEnable) yee.setActive(true);
}

void BotArabaEnable2::onZoneExit(SceneObject other) {
  if (other.tag() == flow::tags::BotCarEnable) yee.setActive(false);
}

DV_SCRIPT(BotArabaEnable1);
DV_SCRIPT(BotArabaEnable2);

}  // namespace dv::world
