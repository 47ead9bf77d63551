// FollowPlayer: puts its object under the police car being driven (the active object tagged
// "Player") at begin, so that what hangs below it, like the traffic activation marker, travels
// with the player. Without such a car it stays where the scene put it. It runs after the city
// manager has activated the chosen car and before the scripts that read the marker.
#pragma once

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::world {

class FollowPlayer : public SceneScript {
 public:
  void onBegin() override;

  static void describe(Describe<FollowPlayer>&) {}
};

}  // namespace dv::world
