// The city's edge: a kerb and a concrete wall round the border of the ground, and the watch that
// puts whatever of the player's still falls below the ground back on a road.
#include "city.h"

namespace citygen {

namespace {

constexpr double kWall = 0.8;   // m thick
constexpr double kKerb = 1.5;   // m wide, in front of the wall
constexpr double kKerbUp = 0.25;  // m high

// One side of the border from `a` to `b` along x (or along z), in lengths of the ground's tiles,
// each a wall with its kerb on the city's side (`inward` +1 or -1 across the side).
void side(Json& edge, const std::vector<double>& cuts, double across, bool alongX, double inward,
          double top, double height) {
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    double mid = (cuts[i] + cuts[i + 1]) / 2, length = cuts[i + 1] - cuts[i];
    auto place = [&](double offset, double y) {
      double c = across + inward * offset;
      return alongX ? Vec{mid, y, c} : Vec{c, y, mid};
    };
    auto size = [&](double width, double h) {
      return alongX ? Vec{length, h, width} : Vec{width, h, length};
    };
    child(edge, solidBox("Duvar", place(kWall / 2, top + height / 2), size(kWall, height),
                         "Concrete"));
    child(edge, solidBox("Bordur", place(kWall + kKerb / 2, top + kKerbUp / 2),
                         size(kKerb, kKerbUp), "Kerb"));
  }
}

// The ground tiles' cuts along one axis: the roads, and the border beyond the outer ones.
std::vector<double> cuts(std::vector<double> roads) {
  roads.front() -= kGroundBorder, roads.back() += kGroundBorder;
  return roads;
}

Json returnToRoad(const Rules& r) {
  const Json& e = r.json.at("edge");
  Json watch = {{"type", "ReturnToRoad"},
                {"watched", e.at("watched")},
                {"roadsX", r.grid.xs},
                {"roadsZ", r.grid.zs},
                {"surface", r.grid.ground},
                {"floor", mm(r.grid.ground - e.at("fall").get<double>())}};
  return watch;
}

}  // namespace

Json cityEdge(const Rules& r) {
  const Grid& g = r.grid;
  double height = r.json.at("edge").at("height");
  std::vector<double> xs = cuts(g.xs), zs = cuts(g.zs);
  Json edge = object("Sinir");
  side(edge, xs, zs.front(), true, 1, g.ground, height);
  side(edge, xs, zs.back(), true, -1, g.ground, height);
  // The sides along z stop short of the corners the sides along x already close.
  std::vector<double> inner = zs;
  inner.front() += kWall, inner.back() -= kWall;
  side(edge, inner, xs.front(), false, 1, g.ground, height);
  side(edge, inner, xs.back(), false, -1, g.ground, height);
  script(edge, returnToRoad(r));
  return edge;
}

}  // namespace citygen
