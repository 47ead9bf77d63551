/*
 * Looks up a street's name by its row in the shared table, cuts that name short for a map, and
 * measures how far a point lies from the centre line.
 */
#include "world/street.h"

#include <algorithm>

#include "world/street_names.h"

namespace dv::world {

std::string_view Street::name(flow::Tongue tongue) const {
  if (ad < 0 || ad >= static_cast<int>(kStreetNames.size())) return {};
  return kStreetNames[static_cast<std::size_t>(ad)].in(tongue);
}

std::string Street::shortName(flow::Tongue tongue) const {
  std::string_view full = name(tongue);
  std::size_t space = full.rfind(' ');
  std::string_view last = space == std::string_view::npos ? full : full.substr(space + 1);
  // Only the last word is compared, so "Tulip Street" loses its 6 final letters and gains "St"; a
  // name ending otherwise stays whole.
  for (const auto& [word, cut] : kStreetWordShort)
    if (last == word) return std::string(full.substr(0, full.size() - last.size())) += cut;
  return std::string(full);
}

float Street::distanceTo(Vec3 point) const {
  Vec3 line = to - from, flatPoint{point.x, from.y, point.z};
  float length2 = line.lengthSquared();
  // Clamping t keeps the nearest point between the two ends; a street of no length uses `from`.
  float t = length2 > 0 ? std::clamp(dot(flatPoint - from, line) / length2, 0.0f, 1.0f) : 0;
  return distance(from + line * t, flatPoint);
}

DV_SCRIPT(Street);

}  // namespace dv::world
