// CameraTurn: keeps its object facing a target while sliding it sideways, so that it circles it.
#pragma once

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::vehicle {

class CameraTurn : public SceneScript {
 public:
  static constexpr float kSlideSpeed = 3.5f;  // metres per second of scaled time, to the left

  SceneObject hedef;

  void onFrame() override;

  static void describe(Describe<CameraTurn>& d) { d.field("hedef", &CameraTurn::hedef); }
};

}  // namespace dv::vehicle
