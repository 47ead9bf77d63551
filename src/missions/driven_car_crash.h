// DrivenCarCrash: beside a numbered level's finish point, hands its Checkpoint1 the crash reaction
// and the crash sound of the police car being driven (the active one under `cars`), so that the
// finish ends the crash reactions whichever of the six cars drives up; the level content is the
// same for all of them. Without an active car the references stay as the content set them.
#pragma once

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::missions {

class DrivenCarCrash : public SceneScript {
 public:
  SceneObject cars;  // the police cars' parent

  void onBegin() override;

  static void describe(Describe<DrivenCarCrash>& d) { d.field("cars", &DrivenCarCrash::cars); }
};

}  // namespace dv::missions
