// The city's fixed structure: ground and road lines, blocks with buildings or parks, the raised
// road, street lamps, traffic lights, the barrier gate, the two looks and the spawn point.
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "city.h"
#include "world/stop_zone.h"

namespace citygen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSlab = 0.2;  // m, pavement above the road
constexpr double kLot = 38;    // m, the street front of a building lot

const std::vector<std::string> kFacades = {"FacadeSand",  "FacadeBrick", "FacadeGrey",
                                           "FacadeWhite", "FacadeBlue",  "FacadeOchre"};

using Cell = std::pair<int, int>;

std::set<Cell> cells(const Json& list) {
  std::set<Cell> s;
  for (const Json& c : list) s.insert({c.at(0).get<int>(), c.at(1).get<int>()});
  return s;
}

// The road surface in tiles, one per cell of the road grid: collision queries against one
// box kilometres wide lose centimetres, which a wheel's ray would feel.
Json ground(const Grid& g) {
  Json tiles = object("Zemin");
  std::vector<double> bx = g.xs, bz = g.zs;
  bx.front() -= kGroundBorder, bx.back() += kGroundBorder;
  bz.front() -= kGroundBorder, bz.back() += kGroundBorder;
  for (std::size_t i = 0; i + 1 < bx.size(); ++i)
    for (std::size_t j = 0; j + 1 < bz.size(); ++j)
      child(tiles,
            solidBox("Yollar", {(bx[i] + bx[i + 1]) / 2, g.ground - 1, (bz[j] + bz[j + 1]) / 2},
                     {bx[i + 1] - bx[i], 2, bz[j + 1] - bz[j]}, "Asphalt"));
  return tiles;
}

// The markings of each road between two junctions (dashed centre, solid edges), a hair above
// the asphalt; the model runs one unit along its z, so its length is the segment's.
Json roadLines(const Grid& g) {
  Json lines = object("Seritler");
  double y = g.ground + 0.01;
  auto segment = [&](Vec at, double length, bool alongX) {
    Json l = object("Serit", at);
    if (alongX) l["rotation"] = vec(0, 90, 0);
    component(l, {{"type", "Mesh"},
                  {"model", "road_markings"},
                  {"size", vec(1, 1, length)},
                  {"castShadows", false}});
    child(lines, std::move(l));
  };
  for (double x : g.xs)
    for (std::size_t j = 0; j + 1 < g.zs.size(); ++j)
      segment({x, y, (g.zs[j] + g.zs[j + 1]) / 2}, g.zs[j + 1] - g.zs[j] - g.roadWidth, false);
  for (double z : g.zs)
    for (std::size_t i = 0; i + 1 < g.xs.size(); ++i)
      segment({(g.xs[i] + g.xs[i + 1]) / 2, y, z}, g.xs[i + 1] - g.xs[i] - g.roadWidth, true);
  return lines;
}

// A block's slab: kerb stones round its edge, the pavement (or the given surface) inside.
Json slab(const Grid& g, int i, int j, const std::string& material, double height = kSlab) {
  constexpr double kKerb = 0.35;  // m
  double w = g.x1(i) - g.x0(i), d = g.z1(j) - g.z0(j);
  Json o = solidBox("Kaldirim",
                    {(g.x0(i) + g.x1(i)) / 2, g.ground + height / 2, (g.z0(j) + g.z1(j)) / 2},
                    {w, height, d}, "Kerb");
  Json top = object("Yuzey", {0, height / 2 + 0.005, 0});
  component(top, mesh("box", {w - 2 * kKerb, 0.01, d - 2 * kKerb}, material, false));
  child(o, std::move(top));
  return o;
}

// The storeys a building may have, each with its two skins, "building_floors_N" (a band of
// windows per floor) and "building_glass_N" (a curtain of glass); its height is theirs: a 4.5 m
// ground floor, 3.5 m upper floors and a metre of roof.
constexpr int kStoreys[] = {3, 5, 8, 12, 17, 24};
double storeyHeight(int storeys) { return 4.5 + 3.5 * (storeys - 1) + 1.0; }

// Taller towards the middle of the city: the storey count nearest the drawn height.
int buildingStoreys(const Rules& r, double x, double z, Random& random) {
  const Json& b = r.json.at("buildings");
  const Grid& g = r.grid;
  double cx = (g.xs.front() + g.xs.back()) / 2, cz = (g.zs.front() + g.zs.back()) / 2;
  double reach = std::max(g.xs.back() - cx, g.zs.back() - cz);
  double central = std::max(0.0, 1 - std::hypot(x - cx, z - cz) / reach);
  double lo = b.at("minHeight").get<double>(), hi = b.at("maxHeight").get<double>();
  double h = random.range(lo, lo + (hi - lo) * 0.45) +
             central * central * random.range(0, b.at("centreBoost").get<double>() + hi * 0.4);
  int best = kStoreys[0];
  for (int n : kStoreys)
    if (std::fabs(storeyHeight(n) - h) < std::fabs(storeyHeight(best) - h)) best = n;
  return best;
}

struct Look {
  std::string skin;    // "building_floors" or "building_glass"
  std::string facade;  // the material of its walls
};

// Glass more often the taller the building.
Look buildingLook(int storeys, Random& random) {
  bool glass = random.uniform() < (storeys >= 12 ? 0.55 : 0.15);
  return {glass ? "building_glass" : "building_floors", random.pick(kFacades)};
}

Json building(const Grid& g, Vec centre, double w, double d, int storeys, const Look& look) {
  double h = storeyHeight(storeys);
  Json o = solidBox("Bina", {centre.x, g.ground + kSlab + h / 2, centre.z}, {w, h, d}, look.facade,
                    "Bina");
  Json windows = object("Camlar", {0, -h / 2, 0});
  component(windows, {{"type", "Mesh"},
                      {"model", look.skin + "_" + std::to_string(storeys)},
                      {"size", vec(w, 1, d)},
                      {"castShadows", false}});
  child(o, std::move(windows));
  return o;
}

Json buildingBlock(const Rules& r, int i, int j, Random& random) {
  const Grid& g = r.grid;
  Json block = object("Blok");
  child(block, slab(g, i, j, "Pavement"));
  double gap = r.json.at("buildings").at("gap").get<double>();
  double x0 = g.x0(i) + g.pavement, x1 = g.x1(i) - g.pavement;
  double z0 = g.z0(j) + g.pavement, z1 = g.z1(j) - g.pavement;
  int nx = std::max(1, static_cast<int>(std::lround((x1 - x0) / kLot)));
  int nz = std::max(1, static_cast<int>(std::lround((z1 - z0) / kLot)));
  double lw = (x1 - x0) / nx, ld = (z1 - z0) / nz;
  for (int a = 0; a < nx; ++a)
    for (int b = 0; b < nz; ++b) {
      // A courtyard behind the street fronts, which no street sees; an empty lot now and then.
      bool inner = a > 0 && a < nx - 1 && b > 0 && b < nz - 1;
      if (inner || (nx * nz > 2 && random.uniform() < 0.08)) continue;
      double w = (lw - gap) * random.range(0.72, 1), d = (ld - gap) * random.range(0.72, 1);
      // Kept flush with the street side of the lot, as a street front would be.
      double cx = a == 0 ? x0 + w / 2 : a == nx - 1 ? x1 - w / 2 : x0 + lw * (a + 0.5);
      double cz = b == 0 ? z0 + d / 2 : b == nz - 1 ? z1 - d / 2 : z0 + ld * (b + 0.5);
      int storeys = buildingStoreys(r, cx, cz, random);
      child(block, building(g, {cx, 0, cz}, w, d, storeys, buildingLook(storeys, random)));
    }
  return block;
}

Json tree(Vec at, Random& random) {
  Json t = object("Agac", at);
  double s = random.range(0.8, 1.3);
  t["scale"] = vec(s, s, s);
  component(t, model("tree"));
  component(
      t, {{"type", "CylinderCollider"}, {"radius", 0.3}, {"height", 4}, {"center", vec(0, 2, 0)}});
  return t;
}

Json park(const Rules& r, int i, int j, Random& random) {
  const Grid& g = r.grid;
  Json block = object("Park");
  child(block, slab(g, i, j, "Pavement"));
  double inset = g.pavement;
  double w = g.x1(i) - g.x0(i) - 2 * inset, d = g.z1(j) - g.z0(j) - 2 * inset;
  Json lawn =
      object("Cim", {(g.x0(i) + g.x1(i)) / 2, g.ground + kSlab + 0.04, (g.z0(j) + g.z1(j)) / 2});
  component(lawn, mesh("box", {w, 0.08, d}, "Grass", false));
  child(block, std::move(lawn));
  int trees = 8 + random.below(8);
  for (int k = 0; k < trees; ++k)
    child(block, tree({random.range(g.x0(i) + inset + 4, g.x1(i) - inset - 4), g.ground + kSlab,
                       random.range(g.z0(j) + inset + 4, g.z1(j) - inset - 4)},
                      random));
  return block;
}

// The asphalt laid on a slab of raised road `size` big, whose top lies `top` above its centre,
// leaving a concrete rim of half a metre.
Json roadTop(Vec size, double top) {
  constexpr double kRim = 0.5;  // m
  Json t = object("Asfalt", {0, top + 0.01, 0});
  component(t, mesh("box", {size.x - 2 * kRim, 0.02, size.z - 2 * kRim}, "Asphalt", false));
  return t;
}

// A straight slab of road whose top runs from (a.x, a.y) to (b.x, b.y) along x, or along z when
// `alongZ`, over the cross range [c0, c1].
Json ramp(const std::string& name, double a, double ya, double b, double yb, double c0, double c1,
          bool alongZ) {
  constexpr double kThick = 0.6;
  double run = b - a, rise = yb - ya, len = std::hypot(run, rise);
  double angle = std::atan2(rise, run);
  double mid = (a + b) / 2, midY = (ya + yb) / 2;
  double across = (c0 + c1) / 2, width = c1 - c0;
  // The top face passes through both ends: the centre sits half a thickness below along the normal.
  double along = mid + std::sin(angle) * kThick / 2;
  double y = midY - std::cos(angle) * kThick / 2;
  Json o = alongZ ? object(name, {across, y, along}) : object(name, {along, y, across});
  double degrees = angle * 180 / kPi;
  o["rotation"] = alongZ ? vec(-degrees, 0, 0) : vec(0, 0, degrees);
  Vec size = alongZ ? Vec{width, kThick, len} : Vec{len, kThick, width};
  component(o, mesh("box", size, "Concrete"));
  component(o, boxCollider(size));
  child(o, roadTop(size, kThick / 2));
  return o;
}

Json raisedRoad(const Rules& r) {
  const Json& rr = r.json.at("raised");
  Json root = object("YuksekYol");
  double z0 = rr.at("rampZ").at(0), z1 = rr.at("rampZ").at(1);
  int n = 0;
  for (const Json& p : rr.at("ramp"))
    child(root,
          ramp("Rampa" + std::to_string(++n), p.at(0), p.at(1), p.at(2), p.at(3), z0, z1, false));
  const Json& deck = rr.at("deck");
  double dx0 = deck.at("x").at(0), dx1 = deck.at("x").at(1);
  double dz0 = deck.at("z").at(0), dz1 = deck.at("z").at(1), top = deck.at("top");
  Json& bridge = child(root, solidBox("Kopru", {(dx0 + dx1) / 2, top - 0.5, (dz0 + dz1) / 2},
                                      {dx1 - dx0, 1, dz1 - dz0}, "Concrete"));
  child(bridge, roadTop({dx1 - dx0, 1, dz1 - dz0}, 0.5));
  child(root,
        solidBox("Korkuluk", {dx1 - 0.2, top + 0.5, (dz0 + dz1) / 2}, {0.4, 1, dz1 - dz0}, "Kerb"));
  child(root,
        solidBox("Korkuluk", {(dx0 + dx1) / 2, top + 0.5, dz1 - 0.2}, {dx1 - dx0, 1, 0.4}, "Kerb"));
  const Json& down = rr.at("down");
  child(root, ramp("Rampa" + std::to_string(++n), down.at("z").at(0), r.grid.ground,
                   down.at("z").at(1), top, dx0, dx1, true));
  // Pillars under the deck, clear of the road it crosses.
  double roadZ = 0;
  for (double z : r.grid.zs)
    if (z > dz0 && z < dz1 + r.grid.roadWidth) roadZ = z;
  for (double z = dz0 + 6; z < dz1; z += 15) {
    if (std::fabs(z - roadZ) < r.grid.roadWidth / 2 + 2) continue;
    for (double x : {dx0 + 5, dx1 - 5}) {
      double h = top - 1 - r.grid.ground;
      Json p = object("Ayak", {x, r.grid.ground + h / 2, z});
      component(p, mesh("cylinder", {1.4, h, 1.4}, "Concrete"));
      component(p, {{"type", "CylinderCollider"}, {"radius", 0.7}, {"height", h}});
      child(root, std::move(p));
    }
  }
  return root;
}

Json plaza(const Rules& r, int i, int j) {
  Json block = object("Meydan");
  child(block, slab(r.grid, i, j, "Concrete"));
  child(block, raisedRoad(r));
  return block;
}

// --- street lamps ---------------------------------------------------------------------------

Json streetLamp(int n, Vec at, double yaw) {
  Json l = object("SokakLambasi" + std::to_string(n), at);
  l["rotation"] = vec(0, yaw, 0);
  component(l, model("street_lamp"));
  component(l, body(60));
  component(l, boxCollider({0.5, 7.4, 0.5}, false, {0, 3.7, 0}));
  script(l, {{"type", "SokakLambasi"}});
  // Its pool of light on the road, at night.
  Json glow = object("Isik", {0, 6.9, 1.85});
  component(glow, {{"type", "Light"},
                   {"kind", "point"},
                   {"color", colour(1, 0.85, 0.6)},
                   {"intensity", 10},
                   {"range", 20},
                   {"night", true}});
  child(l, std::move(glow));
  return l;
}

bool nearJunction(const std::vector<double>& cross, double v, double margin) {
  return std::any_of(cross.begin(), cross.end(),
                     [&](double c) { return std::fabs(c - v) < margin; });
}

// A place on the pavement of a road of `lampRoads`, on kerb side `side` (0 the lower, 1 the
// higher coordinate across the road).
struct RoadSide {
  Vec at;
  int side;
  bool alongZ;  // the road runs along x
};

// Calls `place` every `lampSpacing` metres from `start` down each road of `lampRoads`, away from
// the junctions, `kerb` metres from the road's centre; the side alternates when `alternate`.
template <class Place>
void alongLampRoads(const Rules& r, double start, double kerb, bool alternate, Place place) {
  const Grid& g = r.grid;
  double spacing = r.json.at("lampSpacing");
  for (const Json& run : r.json.at("lampRoads")) {
    bool alongZ = run.contains("alongZ");  // the road runs along x at zs[alongZ]
    double line =
        alongZ ? g.zs.at(run.at("alongZ").get<int>()) : g.xs.at(run.at("alongX").get<int>());
    const auto& cross = alongZ ? g.xs : g.zs;
    double from = cross.at(run.at("from").get<int>()), to = cross.at(run.at("to").get<int>());
    int side = 0;
    for (double t = from + start; t < to; t += spacing, side ^= 1) {
      if (nearJunction(cross, t, g.roadWidth / 2 + 4)) continue;
      int first = alternate ? side : 0, last = alternate ? side : 1;
      for (int s = first; s <= last; ++s) {
        double off = s ? kerb : -kerb;
        Vec at =
            alongZ ? Vec{t, g.ground + kSlab, line + off} : Vec{line + off, g.ground + kSlab, t};
        place(RoadSide{at, s, alongZ});
      }
    }
  }
}

Json streetLamps(const Rules& r) {
  Json lamps = object("Lambalar");
  int n = 0;
  double spacing = r.json.at("lampSpacing");
  alongLampRoads(r, spacing / 2, r.grid.roadWidth / 2 + 0.8, true, [&](const RoadSide& p) {
    // The arm reaches over the road.
    double yaw = p.alongZ ? (p.side ? 180 : 0) : (p.side ? 270 : 90);
    child(lamps, streetLamp(++n, p.at, yaw));
  });
  return lamps;
}

// Trees on both pavements, half way between the lamps, clear of the pedestrians' walks.
Json streetTrees(const Rules& r, Random& random) {
  Json trees = object("Agaclar");
  alongLampRoads(r, r.json.at("lampSpacing").get<double>(), r.grid.roadWidth / 2 + 1.2, false,
                 [&](const RoadSide& p) { child(trees, tree(p.at, random)); });
  return trees;
}

// --- traffic lights -----------------------------------------------------------------------

constexpr double kZoneHeight = 0.75;  // m above the road at the stop height
constexpr double kStopZ = dv::world::kStopZone.stop, kPassZ = dv::world::kStopZone.pass;

// A light on its mast at a corner; the head hangs over the lane on the mast's +x side, its lamps
// (lit when active) just before the lenses.
Json lightHead(const std::string& name, Vec at, double yaw, bool redLit) {
  constexpr double kArm = 4.6;  // m from the mast to the head
  Json h = object(name, at);
  h["rotation"] = vec(0, yaw, 0);
  component(h, model("traffic_light_mast"));
  struct Lamp {
    const char* name;
    double y;
    const char* material;
    bool lit;
  };
  const Lamp lamps[] = {{"Red", 5.6, "LampRed", redLit},
                        {"Yellow", 5.1, "LampAmber", false},
                        {"Green", 4.6, "SignalGreen", !redLit}};
  for (const Lamp& l : lamps) {
    Json o = object(l.name, {kArm, l.y, 0.2});
    if (!l.lit) o["active"] = false;
    component(o, mesh("sphere", {0.36, 0.36, 0.36}, l.material, false));
    child(h, std::move(o));
  }
  return h;
}

// One direction's light: two heads on opposite corners and a zone with a box before each of its
// two approaches. `northSouth` lights govern the roads along z.
Json light(const Grid& g, bool northSouth) {
  bool startsRed = northSouth;
  const char* type = northSouth ? "TrafikIsik" : "TrafikIsik2";
  Json o = object(type);
  double c = g.roadWidth / 2 + 1.2;
  if (northSouth) {
    child(o, lightHead("Head1", {c, 0, -c}, 180, startsRed));
    child(o, lightHead("Head2", {-c, 0, c}, 0, startsRed));
  } else {
    child(o, lightHead("Head1", {-c, 0, -c}, 270, startsRed));
    child(o, lightHead("Head2", {c, 0, c}, 90, startsRed));
  }
  Json stop = object("Dur", {0, kZoneHeight - kStopZ, 0});
  stop["rotation"] = vec(-90, 0, 0);
  Json zone = object("TrafikDur", {0, 0, startsRed ? kStopZ : kPassZ});
  zone["tag"] = "TrafikDur";
  // Zone frame: local x = world x, local y = world -z, local z = world up.
  double before = g.roadWidth / 2 + 2;
  auto approach = [&](double wx, double wz, double sx, double sz) {
    component(zone, boxCollider({sx, sz, 2}, true, {wx, -wz, 0}));
  };
  if (northSouth) {
    approach(g.lane, -before, 5, 3);  // northbound, waiting south of the junction
    approach(-g.lane, before, 5, 3);  // southbound
  } else {
    approach(-before, -g.lane, 3, 5);  // eastbound
    approach(before, g.lane, 3, 5);    // westbound
  }
  child(stop, std::move(zone));
  child(o, std::move(stop));
  return o;
}

// What traffic meets before a lit junction, for each of the four ways in: the zebra and, across
// the lane coming in, the line it waits behind.
void junctionMarkings(const Grid& g, Json& junction) {
  constexpr double kStopLine = 15;  // m from the junction's centre
  Json marks = object("Cizgiler");
  for (double heading : {0.0, 90.0, 180.0, 270.0}) {
    double a = heading * kPi / 180;
    Vec back{-std::sin(a), 0, -std::cos(a)}, right{std::cos(a), 0, -std::sin(a)};
    child(marks, zebra({back.x * kZebraFromCentre, 0.012, back.z * kZebraFromCentre}, heading));
    double across = g.roadWidth / 4;
    Json line = object("DurCizgisi", {back.x * kStopLine + right.x * across, 0.012,
                                      back.z * kStopLine + right.z * across});
    line["rotation"] = vec(0, heading, 0);
    component(line, mesh("box", {g.roadWidth / 2 - 0.8, 0.02, 0.45}, "RoadLine", false));
    child(marks, std::move(line));
  }
  child(junction, std::move(marks));
}

Json junctionLights(const Rules& r) {
  const Grid& g = r.grid;
  Json lights = object("Isiklar");
  for (const Json& j : r.json.at("lights")) {
    int a = j.at(0), b = j.at(1);
    std::string name = "Kavsak_" + std::to_string(a) + "_" + std::to_string(b);
    Json junction = object(name, {g.xs.at(a), g.ground, g.zs.at(b)});
    junctionMarkings(g, junction);
    for (bool ns : {true, false}) {
      Json l = light(g, ns);
      std::string p = "./Isiklar/" + name + "/" + l["name"].get<std::string>() + "/";
      Json s = {{"type", l["name"]},
                {"red", p + "Head1/Red"},
                {"red2", p + "Head2/Red"},
                {"yellow", p + "Head1/Yellow"},
                {"yellow2", p + "Head2/Yellow"},
                {"green", p + "Head1/Green"},
                {"green2", p + "Head2/Green"},
                {"TrafikDur", p + "Dur/TrafikDur"}};
      script(l, std::move(s));
      child(junction, std::move(l));
    }
    child(lights, std::move(junction));
  }
  return lights;
}

// --- the gate, the looks, the spawn point, the sky ------------------------------------------

Json gate(const Rules& r) {
  const Grid& g = r.grid;
  int i = r.json.at("gate").at("block").at(0), j = r.json.at("gate").at("block").at(1);
  double x = g.x0(i) + g.pavement / 2, z = (g.z0(j) + g.z1(j)) / 2;
  Json o = object("Kapi", {x, g.ground + kSlab, z});
  Json post = object("Direk", {0, 0, -4.5});
  component(post, model("barrier_post"));
  component(post, boxCollider({0.5, 1.2, 0.5}, false, {0, 0.6, 0}));
  child(o, std::move(post));
  Json arm = object("Kol", {0, 1.0, -4.5});
  component(arm, model("barrier_arm"));
  component(arm, {{"type", "AnimationPlayer"},
                  {"clips", {"Bariyer", "BariyerTers"}},
                  {"lengths", {1.0, 1.0}},
                  {"loops", {false, false}},
                  {"playOnAwake", false}});
  script(arm, {{"type", "BarrierArm"}});
  child(o, std::move(arm));
  component(o, boxCollider({14, 4, 12}, true, {0, 2, 0}));
  script(o, {{"type", "Bariyer"}, {"BariyerAnim", "./Kapi/Kol"}});
  return o;
}

// Inside the gate: the station's yard, with a low building.
Json station(const Rules& r, int i, int j) {
  const Grid& g = r.grid;
  Json block = object("Karakol");
  child(block, slab(g, i, j, "Concrete"));
  double cx = (g.x0(i) + g.x1(i)) / 2 + 25, cz = (g.z0(j) + g.z1(j)) / 2;
  child(block, building(g, {cx, 0, cz}, 40, 60, 3, {"building_floors", "FacadeWhite"}));
  Json sign = object("Tabela", {cx - 20.4, g.ground + kSlab + 3.8, cz});
  component(sign, mesh("box", {0.3, 2, 16}, "LiveryBlue", false));
  child(block, std::move(sign));
  return block;
}

// The sky, ambient light and haze that go with a sun; at night the lamps are lit and the moon
// casts no shadow.
struct Sky {
  Json sky, ambient, fog;
  double fogStart, fogEnd;  // m
  bool night = false;
};

// A look's sun, carrying the look's sky: the first active one gives the scene's.
Json sun(const std::string& name, Vec eulers, Json colourValue, double intensity, const Sky& sky) {
  Json s = object(name);
  s["rotation"] = vec(eulers);
  component(s, {{"type", "Light"},
                {"kind", "sun"},
                {"color", colourValue},
                {"intensity", intensity},
                {"shadows", !sky.night}});
  component(s, {{"type", "Environment"},
                {"sky", sky.sky},
                {"ambient", sky.ambient},
                {"fog", true},
                {"fogColor", sky.fog},
                {"fogStart", sky.fogStart},
                {"fogEnd", sky.fogEnd},
                {"lampsLit", sky.night}});
  return s;
}

// Day (obje1 to obje4) and dusk (obje5 to obje8); obje9 goes with the day look. The dusk look's
// roadworks line the kerbs near the spawn point.
Json looks(const Rules& r, Random& random) {
  const Grid& g = r.grid;
  Json setup = object("Kurulum");
  // Each haze is whole before the camera's far plane (1000 m), so no view ends in bare sky.
  const Sky daySky{colour(0.55, 0.72, 0.92), colour(0.42, 0.44, 0.48), colour(0.72, 0.8, 0.88), 220,
                   950};
  const Sky duskSky{colour(0.8, 0.58, 0.5), colour(0.34, 0.3, 0.34), colour(0.78, 0.6, 0.52), 160,
                    900};
  Json day = sun("obje1", {50, 30, 0}, colour(1, 0.96, 0.88), 1.1, daySky);
  Json dusk = sun("obje5", {14, 250, 0}, colour(1, 0.62, 0.38), 0.8, duskSky);
  dusk["active"] = false;
  // The free drive's night: a pale moon high in a dark sky; the lamps do the rest.
  const Sky nightSky{
      colour(0.03, 0.05, 0.11), colour(0.09, 0.1, 0.16), colour(0.05, 0.07, 0.12), 90, 700, true};
  Json night = sun("Gece", {60, 140, 0}, colour(0.55, 0.65, 0.9), 0.25, nightSky);
  night["active"] = false;
  // A row of parked cars or cones from `first`, one after another along z.
  auto props = [&](const std::string& name, bool active, const std::string& what, Vec first,
                   int count, double yaw) {
    bool cone = what == "traffic_cone";
    Json o = object(name);
    if (!active) o["active"] = false;
    for (int k = 0; k < count; ++k) {
      Json p = object(cone ? "Koni" : "Park", {first.x, first.y, first.z + k * (cone ? 3.0 : 6.5)});
      p["rotation"] = vec(0, yaw + (cone ? 0 : random.range(-3, 3)), 0);
      component(p, model(what));
      if (!cone) component(p, boxCollider({1.9, 1.5, 4.4}, false, {0, 0.75, 0}));
      child(o, std::move(p));
    }
    return o;
  };
  // Parked at the kerb, clear of the lanes; the roadworks' cones line the kerb too.
  double kerb = g.roadWidth / 2 - 1.2, road = g.ground, pavement = g.ground + kSlab;
  Json spawn = r.json.at("spawn").at("position");
  Vec s{spawn.at(0), spawn.at(1), spawn.at(2)};
  child(setup, std::move(day));
  child(setup, props("obje2", true, "traffic_sedan_blue", {g.xs[14] + kerb, road, s.z - 40}, 4, 0));
  child(setup, props("obje3", true, "traffic_hatch_red", {g.xs[13] - kerb, road, s.z - 60}, 4, 180));
  child(setup, props("obje4", true, "traffic_van_white", {g.xs[15] - kerb, road, s.z + 120}, 4, 180));
  child(setup, std::move(dusk));
  child(setup, props("obje6", false, "traffic_cone", {s.x + kerb + 0.5, road, s.z + 30}, 8, 0));
  child(setup, props("obje7", false, "traffic_cone", {s.x - kerb - 0.5, road, s.z + 160}, 8, 0));
  child(setup, props("obje8", false, "traffic_taxi", {g.xs[14] + kerb, road, s.z + 90}, 4, 0));
  child(setup, props("obje9", true, "traffic_cone",
                     {s.x + g.roadWidth / 2 + 2, pavement, s.z - 120}, 4, 0));
  child(setup, std::move(night));
  return setup;
}

// What closes the view past the city's edge: open land to the haze, hills and far tower blocks
// all round, none of them solid. Distances in metres beyond the outer roads. Its own random
// stream, so the traffic drawn after the city stays as it was.
Json horizon(const Rules& r) {
  const Grid& g = r.grid;
  Random random(r.json.at("seed").get<std::uint64_t>() + 1);
  constexpr double kLand = 1600, kSkyline = 360, kHills = 600, kStep = 170;
  Json o = object("Ufuk");
  double x0 = g.xs.front(), x1 = g.xs.back(), z0 = g.zs.front(), z1 = g.zs.back();
  double cx = (x0 + x1) / 2, cz = (z0 + z1) / 2;
  Json land = object("Arazi", {cx, g.ground - 2.2, cz});
  component(land, mesh("box", {x1 - x0 + 2 * kLand, 0.2, z1 - z0 + 2 * kLand}, "FarLand", false));
  child(o, std::move(land));
  // Round the rectangle `reach` beyond the roads, one place every kStep metres of its edge.
  auto around = [&](double reach, auto&& place) {
    double ax = x0 - reach, bx = x1 + reach, az = z0 - reach, bz = z1 + reach;
    for (double x = ax; x < bx; x += kStep) place(x, az), place(x + kStep / 2, bz);
    for (double z = az; z < bz; z += kStep) place(ax, z + kStep / 2), place(bx, z);
  };
  int n = 0;
  around(kSkyline, [&](double x, double z) {
    double w = random.range(30, 70), h = random.range(35, 110);
    Json b = object("Bina" + std::to_string(++n),
                    {x + random.range(-40, 40), g.ground + h / 2 - 2, z + random.range(-40, 40)});
    component(b, mesh("box", {w, h, random.range(30, 70)}, "FarBuilding", false));
    child(o, std::move(b));
  });
  around(kHills, [&](double x, double z) {
    double w = random.range(260, 420);
    Json h = object("Tepe" + std::to_string(++n), {x, g.ground - 10, z});
    component(h, mesh("sphere", {w, random.range(110, 220), w}, "FarHill", false));
    child(o, std::move(h));
  });
  return o;
}

Json spawnPoint(const Rules& r) {
  const Json& s = r.json.at("spawn");
  Json o = object("SpawnPoint",
                  {s.at("position").at(0), s.at("position").at(1), s.at("position").at(2)});
  o["tag"] = "SpawnPoint";
  o["rotation"] = vec(0, s.at("yaw").get<double>(), 0);
  return o;
}

// An overview of the city for screens that have no camera of their own.
Json overview(const Grid& g) {
  Json cam = object("ManzaraKamerasi", {g.xs[13], g.ground + 140, g.zs[2]});
  cam["rotation"] = vec(28, 20, 0);
  component(
      cam,
      {{"type", "Camera"}, {"fieldOfView", 55}, {"near", 0.5}, {"far", 2500}, {"depth", -100}});
  return cam;
}

}  // namespace

Json zebra(Vec at, double heading) {
  Json z = object("Yaya_Gecidi", at);
  z["rotation"] = vec(0, heading, 0);
  component(z, {{"type", "Mesh"}, {"model", "zebra_crossing"}, {"castShadows", false}});
  return z;
}

bool hasLights(const Rules& r, int a, int b) {
  for (const Json& j : r.json.at("lights"))
    if (j.at(0).get<int>() == a && j.at(1).get<int>() == b) return true;
  return false;
}

Rules readRules(const Json& json) {
  Rules r;
  r.json = json;
  r.grid.xs = json.at("roadsX").get<std::vector<double>>();
  r.grid.zs = json.at("roadsZ").get<std::vector<double>>();
  r.grid.ground = json.at("ground");
  r.grid.roadWidth = json.at("roadWidth");
  r.grid.lane = json.at("laneOffset");
  r.grid.pavement = json.at("pavementWidth");
  if (r.grid.xs.size() < 2 || r.grid.zs.size() < 2) throw std::runtime_error("too few roads");
  return r;
}

Json buildCity(const Rules& r, Random& random) {
  const Grid& g = r.grid;
  Json city = object("City");
  child(city, overview(g));
  child(city, ground(g));
  child(city, roadLines(g));
  std::set<Cell> parks = cells(r.json.at("parks"));
  Cell plazaCell{r.json.at("plaza").at(0), r.json.at("plaza").at(1)};
  Cell gateCell{r.json.at("gate").at("block").at(0), r.json.at("gate").at("block").at(1)};
  Json blocks = object("Bloklar");
  for (int i = 0; i < g.blocksX(); ++i)
    for (int j = 0; j < g.blocksZ(); ++j) {
      Cell c{i, j};
      if (c == plazaCell)
        child(blocks, plaza(r, i, j));
      else if (c == gateCell)
        child(blocks, station(r, i, j));
      else if (parks.count(c))
        child(blocks, park(r, i, j, random));
      else
        child(blocks, buildingBlock(r, i, j, random));
    }
  child(city, std::move(blocks));
  child(city, streetLamps(r));
  child(city, streetTrees(r, random));
  child(city, junctionLights(r));
  child(city, gate(r));
  child(city, looks(r, random));
  child(city, spawnPoint(r));
  child(city, cityEdge(r));
  child(city, horizon(r));
  return city;
}

}  // namespace citygen
