// test: makes one object take the orientation of another every frame.
#pragma once

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::ui {

class test : public SceneScript {
 public:
  SceneObject go;   // takes the orientation
  SceneObject go2;  // gives it

  void onFrame() override;

  static void describe(Describe<test>& d) { d.field("go", &test::go).field("go2", &test::go2); }
};

}  // namespace dv::ui
