// The zones that keep traffic running only around the player.
// BotArabaEnable1 carries the activation volume onto its marker every 3 seconds;
// BotArabaEnable2 keeps its group of traffic cars active exactly while that volume is inside it.
#pragma once

#include "platform/fields.h"
#include "platform/routine.h"
#include "platform/scene_script.h"

namespace dv::world {

class BotArabaEnable1 : public SceneScript {
 public:
  static constexpr float kJumpEvery = 3;  // s

  SceneObject ColliderYee;  // the volume tagged "BotCarEnable"
  SceneObject yee;          // the marker it jumps to; inactive from begin on

  void onBegin() override;

  static void describe(Describe<BotArabaEnable1>& d) {
    d.field("ColliderYee", &BotArabaEnable1::ColliderYee).field("yee", &BotArabaEnable1::yee);
  }

 private:
  TimedRoutine Example();
};

class BotArabaEnable2 : public SceneScript {
 public:
  SceneObject yee;  // the group it switches; must not hold this zone

  void onZoneStay(SceneObject other) override;
  void onZoneExit(SceneObject other) override;

  static void describe(Describe<BotArabaEnable2>& d) { d.field("yee", &BotArabaEnable2::yee); }
};

}  // namespace dv::world
