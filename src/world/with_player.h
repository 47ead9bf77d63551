// WithPlayer: keeps its object where the police car being driven is (the active object tagged
// "Player"), every frame, without moving it in the scene's tree, so the sounds below it, the
// sirens, are heard from the car while their paths stay put.
#pragma once

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::world {

class WithPlayer : public SceneScript {
 public:
  void onBegin() override;
  void onFrame() override;

  static void describe(Describe<WithPlayer>&) {}

 private:
  SceneObject car_;
};

}  // namespace dv::world
