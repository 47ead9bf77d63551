// GarageTarget: circles the garage camera round the car. Every frame it looks at its target and
// slides along its own right axis, which makes it orbit the target.
#pragma once

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::garage {

inline constexpr float kOrbitSpeed = 2;  // metres per second along the object's right axis

class GarageTarget : public SceneScript {
 public:
  SceneObject target;

  void onFrame() override;

  static void describe(Describe<GarageTarget>& d) { d.field("target", &GarageTarget::target); }
};

}  // namespace dv::garage
