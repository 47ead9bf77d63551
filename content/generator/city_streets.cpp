// The city's street names: every road of the grid gets a row of the game's name table, dealt
// out by a random source of its own, so naming the streets moves nothing else of the city.
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>

#include "city.h"
#include "world/street_names.h"

namespace citygen {

namespace {
constexpr std::uint64_t kNamesSalt = 0x5741C4E5ull;  // keeps the names' draws apart from the city's

Json street(const std::string& name, int row, Vec from, Vec to) {
  Json o = object(name);
  script(o, {{"type", "Street"}, {"ad", row}, {"from", vec(from)}, {"to", vec(to)}});
  return o;
}
}  // namespace

Json streets(const Rules& r) {
  const Grid& g = r.grid;
  Random random(r.json.at("seed").get<std::uint64_t>() ^ kNamesSalt);
  std::vector<int> rows(dv::world::kStreetNames.size());
  std::iota(rows.begin(), rows.end(), 0);
  for (std::size_t i = rows.size() - 1; i > 0; --i)
    std::swap(rows[i], rows[static_cast<std::size_t>(random.below(static_cast<int>(i) + 1))]);
  if (g.xs.size() + g.zs.size() > rows.size())
    throw std::runtime_error("more roads than street names");
  Json list = object("Streets");
  std::size_t next = 0;
  for (std::size_t i = 0; i < g.xs.size(); ++i)
    child(list, street("AlongZ" + std::to_string(i), rows[next++],
                       {g.xs[i], g.ground, g.zs.front()}, {g.xs[i], g.ground, g.zs.back()}));
  for (std::size_t j = 0; j < g.zs.size(); ++j)
    child(list, street("AlongX" + std::to_string(j), rows[next++],
                       {g.xs.front(), g.ground, g.zs[j]}, {g.xs.back(), g.ground, g.zs[j]}));
  return list;
}

}  // namespace citygen
