// Bariyer: a barrier arm that opens while the player comes into its zone and closes when the
// player leaves; traffic and pedestrians do not open it.
#pragma once

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::world {

class Bariyer : public SceneScript {
 public:
  AnimationPlayer BariyerAnim;

  void onZoneEnter(SceneObject other) override;
  void onZoneExit(SceneObject other) override;

  static void describe(Describe<Bariyer>& d) { d.field("BariyerAnim", &Bariyer::BariyerAnim); }
};

}  // namespace dv::world
