// Where a traffic light's stop zone sits along its object's local z, which points up. The city
// generator places the zones with these too, so a light's zone starts where the script moves it.
#pragma once

namespace dv::world {

struct StopZoneHeights {
  double stop;  // m, while red: at a waiting car's height, so it stops
  double pass;  // m, while green: lifted clear over passing traffic
};

inline constexpr StopZoneHeights kStopZone = {2.64, 7.37};

}  // namespace dv::world
