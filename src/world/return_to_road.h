// ReturnToRoad: part of the city's edge. Whatever of the player's (the police cars, the officer)
// ends up below the ground, pushed through it or over the border, is put back on the nearest
// road, upright and still, facing along the road the way it was heading, in the physics step it
// is found there. Traffic and pedestrians keep to their routes and are not watched.
#pragma once

#include <vector>

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::world {

class ReturnToRoad : public SceneScript {
 public:
  std::vector<SceneObject> watched;  // the objects kept in the city
  std::vector<float> roadsX;         // m, the x of each road along z
  std::vector<float> roadsZ;         // m, the z of each road along x
  float surface = 0;                 // m, the height of the roads
  float floor = -5;                  // m, below this an object has left the city
  float lift = 1;                    // m above the road it is put back at, to settle on it

  void onFixedStep() override;

  static void describe(Describe<ReturnToRoad>& d) {
    d.field("watched", &ReturnToRoad::watched)
        .field("roadsX", &ReturnToRoad::roadsX)
        .field("roadsZ", &ReturnToRoad::roadsZ)
        .field("surface", &ReturnToRoad::surface)
        .field("floor", &ReturnToRoad::floor)
        .field("lift", &ReturnToRoad::lift);
  }

 private:
  void putBack(SceneObject o) const;
};

}  // namespace dv::world
