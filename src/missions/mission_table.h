// The twenty missions of the ladder: the texts each shows, how many criminal cars it asks for
// and where the player starts (world metres).
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/math.h"

namespace dv::missions {

struct Mission {
  std::string_view reward;    // "400"
  std::string_view name;      // "Mission 1"
  std::string_view target;    // "1 Kill"
  int kills = 0;              // criminal cars to bust; 0: the mission ends at its finish point
  std::optional<Vec3> start;  // none: the player stays where the scene put it
};

inline constexpr std::array<Mission, 20> kMissions = {{
    {"400", "Mission 1", "1 Kill", 1, Vec3{14.66f, 95.173f, 2277.05f}},
    {"400", "Mission 2", "1 Kill", 1, Vec3{14.66f, 95.173f, 2277.05f}},
    {"400", "Mission 3", "0 Kill", 0, std::nullopt},
    {"400", "Mission 4", "0 Kill", 0, Vec3{35.59f, 95.173f, 1345.41f}},
    {"400", "Mission 5", "2 Kill", 2, Vec3{2022.09f, 95.173f, 298.51f}},
    {"400", "Mission 6", "3 Kill", 3, Vec3{2010.8f, 95.173f, 340.25f}},
    {"400", "Mission 7", "3 Kill", 3, Vec3{2010.8f, 95.173f, 406.7f}},
    {"400", "Mission 8", "3 Kill", 3, Vec3{2014.88f, 95.22f, 464.88f}},
    {"400", "Mission 9", "4 Kill", 4, Vec3{2049.35f, 101.395f, 918.98f}},
    {"400", "Mission 10", "4 Kill", 4, Vec3{2035.93f, 95.29f, 929.9f}},
    {"400", "Mission 11", "6 Kill", 6, Vec3{2035.93f, 95.29f, 929.9f}},
    {"400", "Mission 12", "1 Kill", 1, Vec3{1988.04f, 95.29f, 926.2f}},
    {"400", "Mission 13", "3 Kill", 3, Vec3{2008.17f, 95.29f, 928.49f}},
    {"400", "Mission 14", "3 Kill", 3, Vec3{2083.942f, 105.204f, 927.202f}},
    {"400", "Mission 15", "2 Kill", 2, Vec3{2084.3f, 105.204f, 866.5f}},
    {"400", "Mission 16", "7 Kill", 7, Vec3{2017.82f, 95.29f, 870.434f}},
    {"400", "Mission 17", "4 Kill", 4, Vec3{2035.93f, 95.29f, 929.9f}},
    {"400", "Mission 18", "4 Kill", 4, Vec3{2035.93f, 95.29f, 929.9f}},
    {"300", "Mission 19", "4 Kill", 4, Vec3{2035.93f, 95.29f, 929.9f}},
    {"400", "Mission 20", "7 Kill", 7, Vec3{2035.93f, 95.29f, 929.9f}},
}};

// Coins the ladder's success adds to "Coins", the same for every mission.
inline constexpr int kMissionCoins = 400;

}  // namespace dv::missions
