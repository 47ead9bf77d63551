// MissionCaption: a fixed caption of the missions' panels (time's up, level complete, the mission
// list, ...) in both languages. At begin it writes the one of the stored "dilSec" into the text on
// its object, a UI text or a 3D label; any other value leaves the scene's text as it is.
#pragma once

#include <string>

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::missions {

class MissionCaption : public SceneScript {
 public:
  std::string tr;  // "dilSec" 1
  std::string en;  // "dilSec" 2

  void onBegin() override;

  static void describe(Describe<MissionCaption>& d) {
    d.field("tr", &MissionCaption::tr).field("en", &MissionCaption::en);
  }
};

}  // namespace dv::missions
