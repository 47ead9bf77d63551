// The checkpoint run's 21 levels: the time limit of each, by the stored "Checkpoint".
#pragma once

#include <array>

namespace dv::missions {

inline constexpr std::array<float, 21> kTimeLimits = {30, 35, 55, 60, 55, 80, 15, 27, 23, 25, 30,
                                                      50, 55, 55, 55, 50, 40, 40, 50, 60, 55};

}  // namespace dv::missions
