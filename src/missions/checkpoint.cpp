/*
 * Answers the player's entry into the zone by switching to the next checkpoint or by ending the
 * level, as the final flag decides.
 */
#include "missions/checkpoint.h"

#include <string>

#include "flow/vocabulary.h"
#include "missions/hide_list.h"
#include "platform/settings_store.h"

namespace dv::missions {

void Checkpoint::onZoneEnter(SceneObject other) {
  if (other.tag() != flow::tags::Player) return;
  if (final)
    finishLevel();
  else
    handOver();
}

void Checkpoint::handOver() {
  kendi.setActive(false);
  kendi2.setActive(true);
  ses.play();
}

void Checkpoint::finishLevel() {
  if (finished_) return;
  finished_ = true;
  // CheckpointGenel uses this counter as its level index: finishing level 4 stores 5, and
  // finishing the last, 20, stores 21.
  settings().addInt(flow::keys::Checkpoint.name, 1);
  settings().addInt(flow::keys::coin.name, VerilecekCoin);
  coinText.setText(std::to_string(VerilecekCoin));
  FinalScreen.setActive(true);
  kendi.setActive(false);
  Success.play();
  hideAllButSixth(obje);
}

DV_SCRIPT(Checkpoint);

}  // namespace dv::missions
