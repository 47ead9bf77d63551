// VelmarSuspans: an empty script some car objects carry; it does nothing.
#pragma once

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::vehicle {

class VelmarSuspans : public SceneScript {
 public:
  static void describe(Describe<VelmarSuspans>&) {}
};

}  // namespace dv::vehicle
