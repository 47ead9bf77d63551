// WheelsSec: fits one of the seven wheel sets (the default set and six others) to the police car,
// stores the choice and fits the stored one when a scene that holds the script begins.
#pragma once

#include <array>
#include <string>

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::garage {

class WheelsSec : public SceneScript {
 public:
  SoundSource click;
  static constexpr std::size_t kSets = 7;
  // The sets in choice order: wheelsDef (the default set), wheels, wheels2 .. wheels6.
  std::array<SceneObject, kSets> sets;

  void onBegin() override;

  void WheelNO();

  static void describe(Describe<WheelsSec>& d) {
    d.field("click", &WheelsSec::click)
        .element("wheelsDef", &WheelsSec::sets, 0)
        .element("wheels", &WheelsSec::sets, 1);
    for (std::size_t k = 2; k < kSets; ++k)
      d.element("wheels" + std::to_string(k), &WheelsSec::sets, k);
    d.action("WheelNO", &WheelsSec::WheelNO)
        .actionFamily("Wheel", "", kSets - 1, &WheelsSec::choose);
  }

 private:
  // Set s: 0 the default set, 1 to 6 the others.
  void choose(int set);
  void show(int set);
};

}  // namespace dv::garage
