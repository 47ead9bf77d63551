// The two tags the player carries: the police car being driven and the officer on foot.
#pragma once

#include "flow/vocabulary.h"
#include "platform/scene_object.h"

namespace dv::world {

inline bool isPlayer(SceneObject other) {
  return other.tag() == flow::tags::Player || other.tag() == flow::tags::Oyuncu;
}

}  // namespace dv::world
