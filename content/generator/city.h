// The two prefabs the city generator writes: the city itself (root "City") and the traffic car
// set (root "BotCars"), both from the rules file and its seed.
#pragma once

#include "scene_json.h"

namespace citygen {

struct Rules {
  Json json;
  Grid grid;
};

Rules readRules(const Json& json);

// Ground, roads, blocks of buildings, parks, the raised road, street lamps, traffic lights, the
// barrier gate, the alternative set-up, the spawn point, sky and fog.
Json buildCity(const Rules& rules, Random& random);
// m of road surface round the outer roads, where the ground ends.
constexpr double kGroundBorder = 60;
// The border of the ground: a wall with a kerb all round, untagged, and the watch that puts the
// player's car or officer back on a road should either fall below the ground.
Json cityEdge(const Rules& rules);
// Every road of the grid with its name, under "Streets".
Json streets(const Rules& rules);
// Pedestrians on the pavements, added under the city.
void addPedestrians(Json& city, const Rules& rules, Random& random);
// The traffic groups with their cars and routes; their activation zones go under the city, and
// so does the traffic beyond the table ("extraTraffic", under `EkTrafik`).
Json buildTraffic(Json& city, const Rules& rules, Random& random);
// Along the street a player drives first ("streetLife"): parked cars at both kerbs, bus stops,
// kiosks and benches on the pavements (`SokakHayati`), and walkers up and down them (`Yayalar`).
void addStreetLife(Json& city, const Rules& rules, Random& random);

// m from a junction's centre to the middle of the zebras before it, where the pavement walks
// cross the road.
constexpr double kZebraFromCentre = 10.5;
// A zebra crossing a 16 m road, its stripes along `heading` (degrees about +y).
Json zebra(Vec at, double heading);
// Whether junction (a, b) of the grid has traffic lights.
bool hasLights(const Rules& rules, int a, int b);

// A closed clockwise loop in the right-hand lanes around blocks i..i+w-1 x j..j+h-1, with each
// corner cut by two points; heights at the road surface.
std::vector<Vec> laneLoop(const Grid& g, int i, int j, int w, int h);

}  // namespace citygen
