// Coin amounts as the garage shows them, with the number pattern "#,##0": whole numbers, thousands
// grouped by "," whatever the system's locale.
#pragma once

#include <string>

namespace dv::garage {

std::string groupedCoins(int amount);

}  // namespace dv::garage
