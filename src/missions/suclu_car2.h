// SucluCar2: a criminal car's collision probe; it writes "a" to the diagnostic log at every
// collision and changes nothing in play.
#pragma once

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::missions {

class SucluCar2 : public SceneScript {
 public:
  void onHit(const Hit& hit) override;

  static void describe(Describe<SucluCar2>&) {}
};

}  // namespace dv::missions
