// Fps: the coin display of the mission-ladder menu. At begin, in scene "Menu" only, it shows the
// ladder's stored "Coins" as plain digits in both of its texts.
#pragma once

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::flow {

class Fps : public SceneScript {
 public:
  UiText coin;
  UiText coin2;

  void onBegin() override;

  static void describe(Describe<Fps>& d) {
    d.field("coin", &Fps::coin).field("coin2", &Fps::coin2);
  }
};

}  // namespace dv::flow
