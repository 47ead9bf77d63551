/*
 * Turns the mission rules into three JSON trees of levels, placed on the road grid. Each public
 * builder makes a root object and fills it with level objects that start inactive. The checkpoint
 * run walks a random chain of crossings, so its levels draw in turn from one shared Random. The
 * other two use no random numbers and work out car places from the level number. Cars refer to
 * route points by path, so the route objects and the placements must agree on block names and
 * point numbers.
 */
#include "missions.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "missions/checkpoint_levels.h"
#include "missions/mission_table.h"

namespace citygen {

namespace {

constexpr double kRadToDeg = 57.29577951308232;
// The rules need a finish entry for each multiple of finishEvery up to this number: with
// finishEvery at 10, levels 10 to 40 read entries 0 to 3.
constexpr int kNumberedLevels = 40;

struct Crossing {
  int i = 0, j = 0;
  bool operator<(const Crossing& o) const { return std::pair(i, j) < std::pair(o.i, o.j); }
};

// The checked at() makes a crossing outside the grid throw instead of reading past the road lists.
Vec at(const Grid& g, Crossing c) { return {g.xs.at(c.i), g.ground, g.zs.at(c.j)}; }
Vec midpoint(Vec a, Vec b) { return {(a.x + b.x) / 2, a.y, (a.z + b.z) / 2}; }
// Distance along the roads. Neighbouring crossings share an x or a z, so one of the two terms is
// zero for them.
double apart(Vec a, Vec b) { return std::abs(a.x - b.x) + std::abs(a.z - b.z); }

// The heading, in degrees about +y, that looks from a to b.
double yaw(Vec a, Vec b) { return mm(std::atan2(b.x - a.x, b.z - a.z) * kRadToDeg); }

// A value that grows by `step` every `every` numbers from `first`.
double ramp(const Json& r, int n, int every = 1) {
  // Numbers count from 1 and the division drops the remainder: with every = 5, numbers 1 to 5 take
  // no step and 6 takes one. An "every" key inside the rule itself wins over the argument.
  int steps = (n - 1) / r.value("every", every);
  return r.at("first").get<double>() + r.at("step").get<double>() * steps;
}

// On a tie the lower index stays, since only a strictly smaller distance replaces it.
int nearest(const std::vector<double>& roads, double v) {
  int best = 0;
  for (int k = 1; k < static_cast<int>(roads.size()); ++k)
    if (std::abs(roads[k] - v) < std::abs(roads[best] - v)) best = k;
  return best;
}

// The loop [3, 4, 1, 1] becomes "Block3_4_1x1". This name is both the route object's name and a
// part of every waypoint path, so a change here reaches both.
std::string loopName(const Json& loop) {
  return "Block" + std::to_string(loop.at(0).get<int>()) + "_" +
         std::to_string(loop.at(1).get<int>()) + "_" + std::to_string(loop.at(2).get<int>()) + "x" +
         std::to_string(loop.at(3).get<int>());
}

// Routes and placements both take their points from here, which keeps point k of a car's loop the
// same as child P(k+1) of the route.
std::vector<Vec> lanes(const Grid& g, const Json& loop) {
  return laneLoop(g, loop.at(0), loop.at(1), loop.at(2), loop.at(3));
}

// "Routes": one closed route round each block that criminal cars circle; cars share them.
Json routes(const Grid& g, const std::vector<Json>& loops) {
  Json all = object("Routes");
  // The ladder passes one loop per car, so the same block can come several times; a second route
  // of the same name would make the waypoint paths ambiguous.
  std::set<std::string> done;
  for (const Json& loop : loops) {
    std::string name = loopName(loop);
    if (!done.insert(name).second) continue;
    Json route = object(name);
    std::vector<Vec> points = lanes(g, loop);
    for (std::size_t k = 0; k < points.size(); ++k)
      child(route, object("P" + std::to_string(k + 1), points[k]));
    child(all, std::move(route));
  }
  return all;
}

// A car standing on point `first` of a block's route, facing the next, and the route's points in
// the order it drives them.
struct Placement {
  Vec position;
  double heading = 0;
  Json waypoints = Json::array();
};

// With 8 points and first = 10, the car stands on index 2 (P3), faces P4, and its waypoints run P4
// to P8, then P1, P2 and P3. Ending on its own point closes the lap.
Placement place(const Grid& g, const Json& loop, int first, const std::string& routesPath) {
  std::vector<Vec> points = lanes(g, loop);
  int count = static_cast<int>(points.size());
  first %= count;
  Placement p{points[first], yaw(points[first], points[(first + 1) % count])};
  for (int k = 1; k <= count; ++k)
    p.waypoints.push_back(routesPath + "/" + loopName(loop) + "/P" +
                          std::to_string((first + k) % count + 1));
  return p;
}

Json instance(const std::string& prefab, const std::string& name, Vec position) {
  return {{"prefab", "prefabs/" + prefab + ".json"}, {"name", name}, {"position", vec(position)}};
}

// --- the checkpoint run ------------------------------------------------------------------------

// Checkpoints from the start crossing along the roads, at every crossing and half-way between,
// as far as the level's time asks for.
std::vector<Vec> chain(const Grid& g, const Json& rules, double metres, Random& random) {
  // The block ranges are inclusive bounds on crossing indices. The start crossing is put in
  // without any check, so the result has at least one point, which checkpointLevel relies on when
  // it reads points[0].
  const Json& start = rules.at("startCrossing");
  const Json& bx = rules.at("blocksX");
  const Json& bz = rules.at("blocksZ");
  Crossing here{start.at(0), start.at(1)};
  std::vector<Vec> points = {at(g, here)};
  // The drive from the car's start up to the first crossing counts against the distance too.
  double travelled = std::abs(at(g, here).z - rules.at("carStartZ").get<double>());
  // The car comes up from the crossing behind it: the run goes on ahead, never back past it.
  std::set<Crossing> visited = {here, {here.i, here.j - 1}};
  for (;;) {
    std::vector<Crossing> next;
    // The order of these directions is part of the output: the random pick is an index into the
    // list built here, so reordering them changes the levels for the same seed.
    for (auto [di, dj] : {std::pair{0, 1}, {1, 0}, {-1, 0}, {0, -1}}) {
      Crossing c{here.i + di, here.j + dj};
      if (c.i >= bx.at(0) && c.i <= bx.at(1) && c.j >= bz.at(0) && c.j <= bz.at(1) &&
          !visited.count(c))
        next.push_back(c);
    }
    // A walk that has boxed itself in ends here, shorter than the time would allow.
    if (next.empty()) break;
    Crossing there = random.pick(next);
    double half = apart(at(g, here), at(g, there)) / 2;
    // With crossings 100 apart, 40 already travelled and a limit of 200, the midpoint at 90, the
    // crossing at 140 and the next midpoint at 190 are added; the crossing at 240 is not.
    if (travelled + half > metres) break;
    points.push_back(midpoint(at(g, here), at(g, there)));
    travelled += half;
    if (travelled + half > metres) break;
    points.push_back(at(g, there));
    travelled += half;
    visited.insert(there);
    here = there;
  }
  return points;
}

Json checkpointLevel(const Grid& g, const Json& rules, int level, Random& random) {
  std::string base = "CheckpointRun/Levels/Level" + std::to_string(level);
  double metres = dv::missions::kTimeLimits[level] * rules.at("metresPerSecond").get<double>();
  std::vector<Vec> points = chain(g, rules, metres, random);
  Json o = object("Level" + std::to_string(level));
  o["active"] = false;
  // The car is taken to start on the same x as the first crossing, so the first gate is turned to
  // face along that road.
  Vec from{points[0].x, points[0].y, rules.at("carStartZ").get<double>()};
  for (std::size_t k = 0; k < points.size(); ++k) {
    bool last = k + 1 == points.size();
    // For three points the names are CP1, CP2 and Final, so CP1 leads to CP2 and CP2 to Final.
    // These must match the names given to the instances below, because the links are paths.
    std::string next = k + 2 == points.size() ? "Final" : "CP" + std::to_string(k + 2);
    Json cp = last ? instance("missions_checkpoint_final", "Final", points[k])
                   : instance("missions_checkpoint", "CP" + std::to_string(k + 1), points[k]);
    // The gate stands across the road the car arrives on.
    cp["rotation"] = vec(0, yaw(from, points[k]), 0);
    from = points[k];
    if (k > 0) cp["active"] = false;  // each is shown by the one before
    if (last)
      cp["scripts"]["Checkpoint"]["VerilecekCoin"] = ramp(rules.at("reward"), level + 1);
    else {
      cp["scripts"]["Checkpoint"]["kendi2"] = base + "/" + next;
      cp["overrides"]["Arrow"]["scripts"]["TargetArrow"]["target"] = base + "/" + next;
    }
    child(o, std::move(cp));
  }
  return o;
}

// --- the numbered levels -----------------------------------------------------------------------

Json numberedLevel(const Grid& g, const Json& rules, int n) {
  Json o = object("Level" + std::to_string(n));
  o["active"] = false;
  int every = rules.at("finishEvery");
  // With finishEvery at 10, level 20 has k = 1: it takes the second finish and the second step of
  // the reward ramp, and has no criminal car.
  if (n % every == 0) {
    int k = n / every - 1;
    const Json& f = rules.at("finishes").at(k);
    Json finish = instance("missions_finish_point", "Finish", at(g, {f.at(0), f.at(1)}));
    finish["scripts"]["Checkpoint1"]["VerilecekCoin"] = ramp(rules.at("finishReward"), k + 1);
    child(o, std::move(finish));
    return o;
  }
  const Json& loops = rules.at("loops");
  // Levels cycle through the loops: with 6 of them, level 7 uses entry 1. The start point also
  // moves on by two per level, and place() wraps it.
  const Json& loop = loops.at(static_cast<std::size_t>(n) % loops.size());
  Placement p = place(g, loop, 2 * n, "NumberedLevels/Levels/Routes");
  Json car = instance("missions_criminal_car", "Suclu", p.position);
  car["rotation"] = vec(0, p.heading, 0);
  car["scripts"]["SucluWaypoints"] = {
      {"waypoints", p.waypoints},
      {"arabaHP", ramp(rules.at("hitPoints"), n, rules.at("hitPoints").at("everyLevels"))},
      {"maxSpeed", mm(ramp(rules.at("topSpeed"), n))},
      {"hizArtis", mm(ramp(rules.at("acceleration"), n))}};
  child(o, std::move(car));
  return o;
}

// --- the ladder ----------------------------------------------------------------------------------

// Blocks round the crossing nearest a mission's start, nearest first.
std::vector<Json> blocksAround(const Grid& g, Vec start) {
  // Block i lies between crossings i and i + 1, so offsets -1 and 0 give the blocks touching this
  // crossing and -2 and 1 those one further out. Blocks off the grid are dropped, as around a
  // corner crossing.
  int ci = nearest(g.xs, start.x), cj = nearest(g.zs, start.z);
  std::vector<Json> blocks;
  for (int di : {-1, 0, -2, 1})
    for (int dj : {0, -1, 1, -2}) {
      int i = ci + di, j = cj + dj;
      if (i >= 0 && i < g.blocksX() && j >= 0 && j < g.blocksZ())
        blocks.push_back(Json::array({i, j, 1, 1}));
    }
  return blocks;
}

Vec missionStart(const dv::missions::Mission& m, const Json& rules) {
  // The fallback in the rules is an [x, z] pair. Its height of 0 does not matter, since
  // ladderMission only looks at x and z.
  if (m.start) return {m.start->x, m.start->y, m.start->z};
  const Json& s = rules.at("carStart");
  return {s.at(0), 0, s.at(1)};
}

Json ladderMission(const Grid& g, const Json& rules, int n, std::vector<Json>& loops) {
  const dv::missions::Mission& m = dv::missions::kMissions[n - 1];
  Vec start = missionStart(m, rules);
  Json o = object("Level" + std::to_string(n));
  o["active"] = false;
  if (m.kills == 0) {
    // A mission without kills ends one crossing further along both axes. blocksX() and blocksZ()
    // are also the last crossing indices, so a start at the edge stays on the grid.
    int i = std::min(nearest(g.xs, start.x) + 1, g.blocksX());
    int j = std::min(nearest(g.zs, start.z) + 1, g.blocksZ());
    child(o, instance("missions_ladder_finish", "Finish", at(g, {i, j})));
    return o;
  }
  std::vector<Json> blocks = blocksAround(g, start);
  const Json& speed = rules.at("topSpeed");
  // Passing tier + 1 to ramp cancels its own n - 1: with everyMissions at 5, mission 7 has tier 1
  // and gets one step.
  int tier = (n - 1) / speed.at("everyMissions").get<int>();
  for (int k = 0; k < m.kills; ++k) {
    // When there are more cars than blocks, the later ones share a block, and the 3 * k below
    // shifts their starting points along its route.
    const Json& loop = blocks[static_cast<std::size_t>(k) % blocks.size()];
    loops.push_back(loop);
    Placement p = place(g, loop, 3 * k + n, "Gorev/Missions/Routes");
    Json car = instance("missions_suclu_car", "Car" + std::to_string(k + 1), p.position);
    car["rotation"] = vec(0, p.heading, 0);
    car["scripts"]["SucluCar"] = {
        {"waypoints", p.waypoints},
        {"maxSpeed", mm(ramp(speed, tier + 1) + speed.at("perCar").get<double>() * k)},
        {"maxKacOlsun", mm(ramp(rules.at("fleeSpeed"), tier + 1))},
        {"hizArtisKacOlsun", mm(ramp(rules.at("fleeAcceleration"), tier + 1))},
        {"arabaHP", ramp(rules.at("hitPoints"), n, rules.at("hitPoints").at("everyMissions"))}};
    child(o, std::move(car));
  }
  return o;
}

}  // namespace

// Building the levels in ascending order matters: each one leaves the generator in the state the
// next begins with, so an extra draw in one level changes those after it.
Json buildCheckpointLevels(const Grid& g, const Json& rules, Random& random) {
  Json levels = object("Levels");
  levels["active"] = false;  // the city manager shows them in the run's play modes
  for (int level = 0; level < static_cast<int>(dv::missions::kTimeLimits.size()); ++level)
    child(levels, checkpointLevel(g, rules, level, random));
  return levels;
}

Json buildNumberedLevels(const Grid& g, const Json& rules) {
  Json levels = object("Levels");
  child(levels, routes(g, rules.at("loops").get<std::vector<Json>>()));
  for (int n = 1; n <= kNumberedLevels; ++n) child(levels, numberedLevel(g, rules, n));
  return levels;
}

// The routes come first among the children, but the blocks in use are known only once every
// mission is built, so the levels wait in a list.
Json buildLadderMissions(const Grid& g, const Json& rules) {
  Json missions = object("Missions");
  std::vector<Json> loops;
  std::vector<Json> levels;
  for (int n = 1; n <= static_cast<int>(dv::missions::kMissions.size()); ++n)
    levels.push_back(ladderMission(g, rules, n, loops));
  child(missions, routes(g, loops));
  for (Json& level : levels) child(missions, std::move(level));
  return missions;
}

}  // namespace citygen
