// The missions' generated prefabs: the checkpoint run's 21 levels, the 40 numbered levels and the
// ladder's 20 missions, laid out on the city's roads from the mission rules and their seed.
#pragma once

#include "city.h"

namespace citygen {

// Root "Levels": Level0 .. Level20, each a chain of checkpoints along the roads from the start.
Json buildCheckpointLevels(const Grid& g, const Json& rules, Random& random);
// Root "Levels": the criminal cars' routes and Level1 .. Level40.
Json buildNumberedLevels(const Grid& g, const Json& rules);
// Root "Missions": the criminal cars' routes and Level1 .. Level20 of the ladder.
Json buildLadderMissions(const Grid& g, const Json& rules);

}  // namespace citygen
