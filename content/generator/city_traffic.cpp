// The living part of the city: the traffic groups with their cars and routes, the zones that wake
// them around the player, the taxi's own zone, and the pedestrians on the pavements.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "city.h"

namespace citygen {

namespace {

constexpr double kCorner = 7;       // m cut off each corner of a route
constexpr double kLeadIn = 6;       // m from a corner to the point on the straight after it
constexpr double kZoneMargin = 60;  // m round a group's route to its activation zone
// m above the road where the activation volume meets the groups' zones: up there nothing else
// overlaps them, so the physics has only those pairs to report.
constexpr double kSkyLayer = 150;
constexpr double kZoneReach = 9;  // m of braking zone before a car's nose
// m between the road and the colliders of what the routes move: kinematic bodies resting on the
// ground would only keep the physics busy with contacts nobody reads.
constexpr double kClearance = 0.1;

struct CarModel {
  const char* name;
  Vec size;  // m: the body's collider
};
constexpr CarModel kModels[] = {
    {"traffic_sedan", {1.9, 1.5, 4.5}}, {"traffic_hatch", {1.8, 1.5, 3.9}},
    {"traffic_taxi", {1.9, 1.5, 4.6}},  {"traffic_van", {2.0, 2.3, 5.2}},
    {"traffic_bus", {2.6, 3.2, 11.5}},  {"traffic_truck", {2.5, 3.4, 8.5}},
};
// A body's colour variants ("traffic_sedan_red") share its collider.
const CarModel& modelNamed(const std::string& name) {
  for (const CarModel& m : kModels) {
    std::string body = m.name;
    if (name == body || name.rfind(body + "_", 0) == 0) return m;
  }
  throw std::runtime_error("unknown traffic model '" + name + "'");
}

double yawTowards(Vec from, Vec to) {
  return std::atan2(to.x - from.x, to.z - from.z) * 180 / 3.14159265358979323846;
}

Json points(const std::string& name, const std::vector<Vec>& route) {
  Json o = object(name);
  int n = 0;
  for (const Vec& p : route) child(o, object("P" + std::to_string(++n), p));
  return o;
}

Json pointPaths(const std::string& prefix, std::size_t count) {
  Json list = Json::array();
  for (std::size_t k = 1; k <= count; ++k) list.push_back(prefix + "P" + std::to_string(k));
  return list;
}

struct Placed {
  Vec at;
  double yaw;
  int next;  // index of the point it drives to first
};

// Somewhere along the route's first straight, facing along it; a car starts heading north up
// the west side of its loop, so every car's first target is point 2.
Placed placeOnFirstStraight(const std::vector<Vec>& route, Random& random) {
  const Vec& a = route[0];
  const Vec& b = route[1];
  double f = random.range(0.15, 0.75);
  return {{a.x + (b.x - a.x) * f, a.y, a.z + (b.z - a.z) * f}, yawTowards(a, b), 1};
}

// `root` is the path of the group's parent inside its prefab: "./" in the table's set.
Json car(const Json& entry, const std::vector<Vec>& route, Random& random,
         const std::string& root = "./") {
  std::string group = entry.at("group"), name = entry.at("name");
  const CarModel& m = modelNamed(entry.at("model"));
  Placed p = placeOnFirstStraight(route, random);
  Json c = object(name, p.at);
  c["tag"] = "TutuklananCar";
  c["rotation"] = vec(0, p.yaw, 0);
  component(c, kinematicBody());
  component(c, boxCollider(m.size, false, {0, kClearance + m.size.y / 2, 0}));
  component(c, model(entry.at("model")));
  Json hull = object("Govde");
  hull["tag"] = "BotCar";
  component(hull, boxCollider({m.size.x - 0.1, m.size.y - 0.1, m.size.z - 0.1}, false,
                              {0, kClearance + m.size.y / 2, 0}));
  child(c, std::move(hull));
  double reach = m.size.z / 2 + kZoneReach;
  Json zone = object("Fren");
  component(zone, boxCollider({2.2, 1.4, reach}, true, {0, 0.9, reach / 2}));
  child(c, std::move(zone));
  Json horn = object("Korna");
  component(horn, {{"type", "SoundSource"}, {"clip", "horn"}, {"spatial", true}});
  // Its engine runs while the car is in play. No tyres: its routine stops at the lights are
  // sharp enough to squeal at every junction.
  component(horn, {{"type", "SoundSource"}, {"clip", "engine"}, {"loop", true}, {"spatial", true}});
  child(c, std::move(horn));
  std::string self = root + group + "/" + name;
  script(c, {{"type", "Waypoints"},
             {"waypoints", pointPaths(root + group + "/Rota/", route.size())},
             {"current", p.next},
             {"maxSpeed", std::round(random.range(9, 14) * 10) / 10},
             {"DonusHizi", 3.5},
             {"horn", self + "/Korna"}});
  script(c, {{"type", "CarSound"},
             {"engine", {{"path", self + "/Korna"}, {"slot", 1}}},
             {"topSpeed", 14}});
  return c;
}

struct Box {
  double x0, x1, z0, z1;
};
Box bounds(const std::vector<Vec>& route) {
  Box b{route[0].x, route[0].x, route[0].z, route[0].z};
  for (const Vec& p : route) {
    b.x0 = std::min(b.x0, p.x), b.x1 = std::max(b.x1, p.x);
    b.z0 = std::min(b.z0, p.z), b.z1 = std::max(b.z1, p.z);
  }
  return b;
}

Json trigger(const std::string& name, Vec centre, Vec size) {
  Json o = object(name, centre);
  component(o, boxCollider(size, true));
  return o;
}

// `path` is the group's path in the scene.
Json groupZone(const std::string& group, const std::string& path, const std::vector<Vec>& route,
               double ground) {
  Box b = bounds(route);
  Json z = trigger(group, {(b.x0 + b.x1) / 2, ground + kSkyLayer, (b.z0 + b.z1) / 2},
                   {b.x1 - b.x0 + 2 * kZoneMargin, 20, b.z1 - b.z0 + 2 * kZoneMargin});
  script(z, {{"type", "BotArabaEnable2"}, {"yee", path}});
  return z;
}

// The volume that wakes traffic and the marker it follows, which rides on the player's car.
Json activation(const Rules& r) {
  Json t = object("Trafik");
  const Json& size = r.json.at("activationVolume");
  const Json& s = r.json.at("spawn").at("position");
  Json volume =
      trigger("BotCarEnable", {s.at(0), s.at(1), s.at(2)}, {size.at(0), size.at(1), size.at(2)});
  volume["tag"] = "BotCarEnable";
  component(volume, kinematicBody());
  child(t, std::move(volume));
  Json rig = object("OyuncuTakip", {s.at(0), s.at(1), s.at(2)});
  script(rig, {{"type", "FollowPlayer"}});
  child(rig, object("yee", {0, kSkyLayer, 0}));
  child(t, std::move(rig));
  script(t, {{"type", "BotArabaEnable1"},
             {"ColliderYee", "./Trafik/BotCarEnable"},
             {"yee", "./Trafik/OyuncuTakip/yee"}});
  child(t, object("Bolgeler"));
  return t;
}

Json& findChild(Json& parent, const std::string& name) {
  for (Json& c : parent["children"])
    if (c["name"] == name) return c;
  throw std::runtime_error("no child '" + name + "'");
}

Json pedestrian(int n, const std::vector<Vec>& route, Random& random) {
  static const std::vector<std::string> kLooks = {"pedestrian_1", "pedestrian_2", "pedestrian_3",
                                                  "pedestrian_4", "pedestrian_5", "pedestrian_6"};
  Placed p = placeOnFirstStraight(route, random);
  std::string name = "Yaya" + std::to_string(n);
  Json o = object(name, p.at);
  o["tag"] = "Human";
  o["rotation"] = vec(0, p.yaw, 0);
  component(o, kinematicBody());
  component(
      o,
      {{"type", "CapsuleCollider"}, {"radius", 0.3}, {"height", 1.8}, {"center", vec(0, 0.9, 0)}});
  component(o, model(random.pick(kLooks)));
  script(o, {{"type", "HumanWaypoint"},
             {"waypoints", pointPaths("./Yayalar/Rota" + std::to_string(n) + "/", route.size())},
             {"current", p.next},
             {"maxSpeed", std::round(random.range(1.1, 1.8) * 100) / 100},
             {"DonusHizi", 4}});
  return o;
}

// Round one or two blocks on the pavement, 2.5 m from the kerb; a two-block walk crosses the
// road between them twice, stepping down to the road at each kerb.
std::vector<Vec> walk(const Grid& g, int i, int j, bool wide, bool clockwise) {
  double in = 2.5, y = g.ground + 0.2;
  double x0 = g.x0(i) + in, x1 = g.x1(wide ? i + 1 : i) - in;
  double z0 = g.z0(j) + in, z1 = g.z1(j) - in;
  std::vector<Vec> r = {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}};
  if (wide) {  // kerb to kerb over the road between, at both ends
    double a = g.x1(i) - in, b = g.x0(i + 1) + in;
    double ka = g.x1(i) + 0.3, kb = g.x0(i + 1) - 0.3, road = g.ground;
    r = {{x0, y, z0}, {x0, y, z1}, {a, y, z1}, {ka, road, z1}, {kb, road, z1}, {b, y, z1},
         {x1, y, z1}, {x1, y, z0}, {b, y, z0}, {kb, road, z0}, {ka, road, z0}, {a, y, z0}};
  }
  if (!clockwise) std::reverse(r.begin(), r.end());
  return r;
}

// A zebra where a two-block walk crosses the road east of block i: `north` false just after
// junction (i + 1, j), true just before (i + 1, j + 1). Each once; a lit junction has its own.
using Crossing = std::tuple<int, int, bool>;
void addWalkZebra(Json& people, const Rules& r, Crossing at, std::set<Crossing>& made) {
  const Grid& g = r.grid;
  auto [i, j, north] = at;
  if (hasLights(r, i + 1, north ? j + 1 : j) || !made.insert(at).second) return;
  double z = north ? g.zs[j + 1] - kZebraFromCentre : g.zs[j] + kZebraFromCentre;
  child(people, zebra({g.xs[i + 1], g.ground + 0.012, z}, 0));
}

// A car passes a point before it is there and so cuts each corner of its loop towards the kerb,
// and would drive the whole next straight off its lane's line; a point on each straight just
// past the corner brings it back. The loop then starts at the first of them, so a car still
// starts on its west side's straight.
std::vector<Vec> trafficLoop(const Grid& g, const Json& loop) {
  std::vector<Vec> corners = laneLoop(g, loop.at(0), loop.at(1), loop.at(2), loop.at(3));
  std::vector<Vec> route;
  for (std::size_t k = 0; k < corners.size(); ++k) {
    const Vec& p = corners[k];
    route.push_back(p);
    if (k % 2 != 0) continue;  // only where a straight starts
    const Vec& q = corners[k + 1];
    double len = std::hypot(q.x - p.x, q.z - p.z);
    route.push_back({p.x + (q.x - p.x) * kLeadIn / len, p.y, p.z + (q.z - p.z) * kLeadIn / len});
  }
  std::rotate(route.begin(), route.begin() + 1, route.end());
  return route;
}

}  // namespace

std::vector<Vec> laneLoop(const Grid& g, int i, int j, int w, int h) {
  double x0 = g.xs.at(i) + g.lane, x1 = g.xs.at(i + w) - g.lane;
  double z0 = g.zs.at(j) + g.lane, z1 = g.zs.at(j + h) - g.lane;
  double y = g.ground, c = kCorner;
  // North up the west side, east along the north, south down the east, west along the south:
  // the block always on the right, as right-hand traffic keeps it.
  return {{x0, y, z0 + c}, {x0, y, z1 - c}, {x0 + c, y, z1}, {x1 - c, y, z1},
          {x1, y, z1 - c}, {x1, y, z0 + c}, {x1 - c, y, z0}, {x0 + c, y, z0}};
}

void addPedestrians(Json& city, const Rules& r, Random& random) {
  const Grid& g = r.grid;
  Json people = object("Yayalar");
  int count = r.json.at("pedestrians");
  std::set<Crossing> crossings;
  for (int n = 1; n <= count; ++n) {
    bool wide = n % 4 == 0;
    int i = random.below(g.blocksX() - (wide ? 1 : 0)), j = random.below(g.blocksZ());
    std::vector<Vec> route = walk(g, i, j, wide, random.uniform() < 0.5);
    child(people, points("Rota" + std::to_string(n), route));
    child(people, pedestrian(n, route, random));
    if (!wide) continue;
    addWalkZebra(people, r, {i, j, false}, crossings);
    addWalkZebra(people, r, {i, j, true}, crossings);
  }
  child(city, std::move(people));
}

namespace {

Json placed(const std::string& name, const std::string& what, Vec at, double yaw) {
  Json o = object(name, at);
  o["rotation"] = vec(0, yaw, 0);
  component(o, model(what));
  return o;
}

// Up and down one side's pavement between two junctions, in a loop a pace wide.
std::vector<Vec> pavementWalk(double x, double y, double z0, double z1, int side) {
  double w = 0.6 * side;
  return {{x, y, z0}, {x, y, z1}, {x + w, y, z1}, {x + w, y, z0}};
}

struct Furniture {
  const char* model;
  Vec size;  // m: its collider
};
constexpr Furniture kFurniture[] = {
    {"bus_stop", {3.2, 2.5, 1.5}}, {"kiosk", {2.0, 2.4, 1.7}}, {"street_bench", {1.6, 0.9, 0.5}}};

// A parked car is as solid as the same body driving, so a van stands as tall and long as a van.
Vec standingSize(const std::string& model) {
  for (const Furniture& f : kFurniture)
    if (model == f.model) return f.size;
  return modelNamed(model).size;
}

// Every traffic car makes way for the police car's siren (the equipment on the driving
// controls); the junctions are where the roads cross.
Json sirenYield(const Rules& r) {
  Json cars = Json::array();
  for (const Json& entry : r.json.at("traffic"))
    cars.push_back("BotCars/" + entry.at("group").get<std::string>() + "/" +
                   entry.at("name").get<std::string>());
  for (const Json& entry : r.json.value("extraTraffic", Json::array()))
    cars.push_back("City/EkTrafik/" + entry.at("group").get<std::string>() + "/" +
                   entry.at("name").get<std::string>());
  return {{"type", "SirenYield"},
          {"cars", cars},
          {"sirens", "DrivingControls"},
          {"roadsX", r.grid.xs},
          {"roadsZ", r.grid.zs},
          {"junctionHalfWidth", r.grid.roadWidth / 2}};
}

}  // namespace

void addStreetLife(Json& city, const Rules& r, Random& random) {
  const Json* rules = r.json.contains("streetLife") ? &r.json.at("streetLife") : nullptr;
  if (!rules) return;
  const Grid& g = r.grid;
  static const std::vector<std::string> kParked = {
      "traffic_sedan_blue",  "traffic_hatch_red",  "traffic_sedan_silver", "traffic_van_white",
      "traffic_hatch_green", "traffic_sedan_black", "traffic_hatch_beige",  "traffic_sedan_maroon"};
  Json life = object("SokakHayati");
  Json& people = findChild(city, "Yayalar");
  int walker = r.json.at("pedestrians").get<int>();
  int road = rules->at("alongZ"), from = rules->at("from"), to = rules->at("to");
  int walkers = rules->at("walkersPerSide"), parked = rules->at("parkedPerSide");
  std::vector<int> skip = rules->value("noParkingRows", std::vector<int>{});
  double x = g.xs.at(road), kerb = g.roadWidth / 2 - 1.2, pavement = g.ground + 0.2;
  int n = 0;
  for (int j = from; j < to; ++j) {
    double a = g.zs.at(j) + 25, b = g.zs.at(j + 1) - 25;  // clear of the junctions' zebras
    for (int side : {-1, 1}) {
      double yaw = side > 0 ? 0 : 180, edge = x + side * (g.roadWidth / 2);
      bool parking = std::find(skip.begin(), skip.end(), j) == skip.end();
      for (int k = 0; parking && k < parked; ++k)
        child(life, placed("ParkAraba" + std::to_string(++n), random.pick(kParked),
                           {x + side * kerb, g.ground, a + 4 + k * 7.5}, yaw + random.range(-2, 2)));
      // A bus stop near the far end of the block, a bench and a kiosk on alternate sides.
      Json stop = placed("Durak" + std::to_string(++n), "bus_stop",
                         {edge + side * 3.8, pavement, b - 12}, side > 0 ? -90 : 90);
      child(life, std::move(stop));
      bool kioskSide = (j + (side > 0 ? 1 : 0)) % 2 == 0;
      child(life, placed((kioskSide ? "Bufe" : "Bank") + std::to_string(++n),
                         kioskSide ? "kiosk" : "street_bench",
                         {edge + side * (kioskSide ? 4.1 : 4.3), pavement, (a + b) / 2},
                         side > 0 ? -90 : 90));
      for (int k = 0; k < walkers; ++k) {
        double along = random.range(1.2, 2.0);
        std::vector<Vec> route = pavementWalk(edge + side * along, pavement, g.zs.at(j) + 12,
                                              g.zs.at(j + 1) - 12, side);
        if (random.uniform() < 0.5) std::reverse(route.begin(), route.end());
        child(people, points("Rota" + std::to_string(++walker), route));
        child(people, pedestrian(walker, route, random));
      }
    }
  }
  // Parked cars and furniture are solid, and carry no tag the rules react to.
  for (Json& o : life["children"]) {
    Vec size = standingSize(o["components"][0]["model"]);
    component(o, boxCollider(size, false, {0, size.y / 2, 0}));
  }
  child(city, std::move(life));
}

Json buildTraffic(Json& city, const Rules& r, Random& random) {
  const Grid& g = r.grid;
  Json cars = object("BotCars");
  Json trafik = activation(r);
  Json& zones = findChild(trafik, "Bolgeler");
  for (const Json& entry : r.json.at("traffic")) {
    std::vector<Vec> route = trafficLoop(g, entry.at("loop"));
    std::string group = entry.at("group");
    Json grp = object(group);
    grp["active"] = false;  // woken by the activation volume
    child(grp, car(entry, route, random));
    child(grp, points("Rota", route));
    child(cars, std::move(grp));
    child(zones, groupZone(group, "BotCars/" + group, route, g.ground));
  }
  // Traffic beyond the table, where the streets a player drives need more: the same cars and
  // rules, under the city, with names of their own.
  Json extra = object("EkTrafik");
  for (const Json& entry : r.json.value("extraTraffic", Json::array())) {
    std::vector<Vec> route = trafficLoop(g, entry.at("loop"));
    std::string group = entry.at("group");
    Json grp = object(group);
    grp["active"] = false;
    child(grp, car(entry, route, random, "./EkTrafik/"));
    child(grp, points("Rota", route));
    child(extra, std::move(grp));
    child(zones, groupZone(group, "./EkTrafik/" + group, route, g.ground));
  }
  child(city, std::move(extra));
  const Json& taxi = r.json.at("taxiZone");
  Json tz = trigger("TaksiBolgesi",
                    {taxi.at("centre").at(0), taxi.at("centre").at(1), taxi.at("centre").at(2)},
                    {taxi.at("size").at(0), taxi.at("size").at(1), taxi.at("size").at(2)});
  script(tz, {{"type", "BotCarEnable"}, {"botCar1", "BotCars/BotAraba1/BotCarTaxi"}});
  child(trafik, std::move(tz));
  child(city, std::move(trafik));
  script(cars, sirenYield(r));
  return cars;
}

}  // namespace citygen
