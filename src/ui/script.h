// Script: a button action that switches from one camera object to another.
#pragma once

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::ui {

class Script : public SceneScript {
 public:
  SceneObject cam1;
  SceneObject cam2;

  void IcCamera();

  static void describe(Describe<Script>& d) {
    d.field("cam1", &Script::cam1).field("cam2", &Script::cam2);
    d.action("IcCamera", &Script::IcCamera);
  }
};

}  // namespace dv::ui
