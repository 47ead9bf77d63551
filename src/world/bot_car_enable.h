// BotCarEnable: a zone that wakes one traffic car (the taxi) when anything comes in, and puts it
// to sleep again when the taxi itself leaves.
#pragma once

#include <array>

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::world {

class BotCarEnable : public SceneScript {
 public:
  std::array<SceneObject, 9> botCar{};  // botCar1 .. botCar9; only botCar1 is switched
  bool oy1 = false;

  void onZoneEnter(SceneObject other) override;
  void onZoneExit(SceneObject other) override;

  static void describe(Describe<BotCarEnable>& d) {
    d.family("botCar", &BotCarEnable::botCar).field("oy1", &BotCarEnable::oy1);
  }
};

}  // namespace dv::world
