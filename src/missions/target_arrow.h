// TargetArrow: an arrow that keeps its forward axis pointed at its target, world up as up.
#pragma once

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::missions {

class TargetArrow : public SceneScript {
 public:
  SceneObject target;

  void onFrame() override;

  static void describe(Describe<TargetArrow>& d) { d.field("target", &TargetArrow::target); }
};

}  // namespace dv::missions
