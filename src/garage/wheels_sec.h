// WheelsSec: fits one of the seven wheel sets (the default set and six others) to the police car,
// stores the choice and fits the stored one when a scene that holds the script begins.
#pragma once

#include <array>

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::garage {

class WheelsSec : public SceneScript {
 public:
  SoundSource click;
  SceneObject wheelsDef;
  SceneObject wheels;
  SceneObject wheels2;
  SceneObject wheels3;
  SceneObject wheels4;
  SceneObject wheels5;
  SceneObject wheels6;

  void onBegin() override;

  void WheelNO();

  static void describe(Describe<WheelsSec>& d) {
    d.field("click", &WheelsSec::click)
        .field("wheelsDef", &WheelsSec::wheelsDef)
        .field("wheels", &WheelsSec::wheels)
        .field("wheels2", &WheelsSec::wheels2)
        .field("wheels3", &WheelsSec::wheels3)
        .field("wheels4", &WheelsSec::wheels4)
        .field("wheels5", &WheelsSec::wheels5)
        .field("wheels6", &WheelsSec::wheels6)
        .action("WheelNO", &WheelsSec::WheelNO)
        .actionFamily("Wheel", "", 6, &WheelsSec::choose);
  }

 private:
  // Set s: 0 the default set, 1 to 6 the others.
  void choose(int set);
  void show(int set);
};

}  // namespace dv::garage
