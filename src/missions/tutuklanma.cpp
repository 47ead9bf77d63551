/*
 * A car's name makes it the candidate but a tag clears it; with several cars inside, the last one
 * reported wins.
 */
#include "missions/tutuklanma.h"

#include "flow/vocabulary.h"

namespace dv::missions {

void Tutuklanma::onZoneStay(SceneObject other) {
  auto path = flow::trafficCarPath(other.name());
  if (!path) return;
  botAraba = findObject(*path);
  KenaraCek.setActive(true);
}

void Tutuklanma::onZoneExit(SceneObject other) {
  if (other.tag() != flow::tags::TutuklananCar) return;
  botAraba = {};
  KenaraCek.setActive(false);
}

DV_SCRIPT(Tutuklanma);

}  // namespace dv::missions
