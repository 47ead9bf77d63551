// FrenSystem: the brake lamps lit while the brake pedal is held, and the reversing lamps switched
// by the driving screen.
#pragma once

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::vehicle {

class FrenSystem : public SceneScript {
 public:
  SceneObject solFren;
  SceneObject sagFren;
  SceneObject solReverse;
  SceneObject sagReverse;

  void onBegin() override;
  void onPress(const Pointer& pointer) override;
  void onRelease(const Pointer& pointer) override;
  void ReverseON();
  void ReverseOFF();

  static void describe(Describe<FrenSystem>& d) {
    d.field("solFren", &FrenSystem::solFren)
        .field("sagFren", &FrenSystem::sagFren)
        .field("solReverse", &FrenSystem::solReverse)
        .field("sagReverse", &FrenSystem::sagReverse)
        .action("ReverseON", &FrenSystem::ReverseON)
        .action("ReverseOFF", &FrenSystem::ReverseOFF);
  }
};

}  // namespace dv::vehicle
