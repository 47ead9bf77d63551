// Tutuklanma: the traffic-stop volume that travels with each police car. It recognises a traffic
// car of the set by its object's name, remembers it as the candidate and shows the pull-over
// button; the candidate is dropped when a "TutuklananCar" collider leaves.
#pragma once

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::missions {

class Tutuklanma : public SceneScript {
 public:
  SceneObject KenaraCek;  // the pull-over button
  SceneObject botAraba;   // the candidate traffic car, empty while there is none

  void onZoneStay(SceneObject other) override;
  void onZoneExit(SceneObject other) override;

  static void describe(Describe<Tutuklanma>& d) {
    d.field("KenaraCek", &Tutuklanma::KenaraCek).field("botAraba", &Tutuklanma::botAraba);
  }
};

}  // namespace dv::missions
