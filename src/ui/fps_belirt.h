// FpsBelirt: asks the platform for 60 frames per second when its object is created; the rate
// lasts for the rest of the application's run.
#pragma once

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::ui {

class FpsBelirt : public SceneScript {
 public:
  void onCreate() override;

  static void describe(Describe<FpsBelirt>&) {}
};

}  // namespace dv::ui
