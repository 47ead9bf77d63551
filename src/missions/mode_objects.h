// ModeObjects: activates its objects at begin when the stored play mode ("StartGO") is its mode,
// so that the numbered levels' content and their level start run only in the chase mode.
#pragma once

#include <vector>

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::missions {

class ModeObjects : public SceneScript {
 public:
  int mode = 0;  // a value of "StartGO"
  std::vector<SceneObject> objects;

  void onBegin() override;

  static void describe(Describe<ModeObjects>& d) {
    d.field("mode", &ModeObjects::mode).field("objects", &ModeObjects::objects);
  }
};

}  // namespace dv::missions
