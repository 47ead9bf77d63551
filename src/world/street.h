// Street: one named road of the generated city, a straight centre line from `from` to `to`.
// Callouts name the place they happen by it, and a map can label the road with it.
#pragma once

#include <string>
#include <string_view>

#include "flow/vocabulary.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/scene_script.h"

namespace dv::world {

class Street : public SceneScript {
 public:
  int ad = 0;  // the row of kStreetNames
  Vec3 from;   // one end of the centre line, on the road surface
  Vec3 to;     // the other end

  // The name in a language; an empty name for a row outside the table.
  std::string_view name(flow::Tongue tongue) const;
  // The name as a map writes it, the word for the kind of road cut short ("Tulip St").
  std::string shortName(flow::Tongue tongue) const;
  // m from the centre line, across the road.
  float distanceTo(Vec3 point) const;

  static void describe(Describe<Street>& d) {
    d.field("ad", &Street::ad).field("from", &Street::from).field("to", &Street::to);
  }
};

}  // namespace dv::world
