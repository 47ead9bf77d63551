// Coin amounts as the pattern "#,##0" shows them: thousands grouped with ",", whatever the
// system's locale ("1,234,567", "-1,000", "0").
#pragma once

#include <string>

namespace dv::flow {

std::string groupedCoins(int amount);

}  // namespace dv::flow
