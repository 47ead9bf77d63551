// The run's clean-up at its end: a level's final checkpoint and the countdown's time's up hide
// their listed objects, except the sixth, which they destroy.
#pragma once

#include <cstddef>

#include "platform/scene_object.h"

namespace dv::missions {

template <class List>
void hideAllButSixth(const List& objects) {
  constexpr std::size_t kDestroyed = 5;  // obje6
  for (std::size_t i = 0; i < objects.size(); ++i) {
    SceneObject object = objects[i];
    if (i == kDestroyed)
      object.destroy();
    else
      object.setActive(false);
  }
}

}  // namespace dv::missions
