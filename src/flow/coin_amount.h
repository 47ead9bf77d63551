// The coins a price or a reward in content may be: enough for any price the game asks, never
// negative (buying must not pay), and far from the 32-bit edge of the balance.
#pragma once

#include "platform/fields.h"

namespace dv::flow {

inline constexpr FieldRange kCoinAmount{0, 1'000'000'000, "from 0 to 1,000,000,000 coins"};

}  // namespace dv::flow
