/*
 * Turns the player's zone events into clip changes on one animation player; the arm's position is
 * not tracked here.
 */
#include "world/bariyer.h"

#include "flow/vocabulary.h"
#include "world/player_tags.h"

namespace dv::world {

void Bariyer::onZoneEnter(SceneObject other) {
  if (isPlayer(other)) BariyerAnim.play(flow::clips::Bariyer);
}

void Bariyer::onZoneExit(SceneObject other) {
  if (isPlayer(other)) BariyerAnim.play(flow::clips::BariyerTers);
}

DV_SCRIPT(Bariyer);

}  // namespace dv::world
