// ModeObjects: at begin, when the stored play mode ("StartGO") is its mode, sets its objects'
// active flag: the numbered levels' content and their level start run only in the chase mode,
// and the chase mode hides the checkpoint run's countdown that the city manager shows.
#pragma once

#include <vector>

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::missions {

class ModeObjects : public SceneScript {
 public:
  int mode = 0;        // a value of "StartGO"
  bool active = true;  // what the objects become in that mode
  std::vector<SceneObject> objects;

  void onBegin() override;

  static void describe(Describe<ModeObjects>& d) {
    d.field("mode", &ModeObjects::mode)
        .field("active", &ModeObjects::active)
        .field("objects", &ModeObjects::objects);
  }
};

}  // namespace dv::missions
