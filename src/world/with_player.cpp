/*
 * Copies the tagged car's position onto its own object, at the start and then every frame.
 */
#include "world/with_player.h"

#include "flow/vocabulary.h"

namespace dv::world {

void WithPlayer::onBegin() {
  car_ = findWithTag(flow::tags::Player);
  onFrame();
}

void WithPlayer::onFrame() {
  if (car_) object().setPosition(car_.position());
}

DV_SCRIPT(WithPlayer);

}  // namespace dv::world
