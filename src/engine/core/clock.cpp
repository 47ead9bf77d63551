/*
 * Advances frame time, clamping before scaling: a 0.5 s frame at scale 2 gives delta 0.2.
 */
#include "engine/core/clock.h"

#include <algorithm>

namespace dv::engine {

void Clock::advance(float unscaledSeconds) {
  unscaledDelta = std::clamp(unscaledSeconds, 0.0f, kMaxFrame);
  delta = unscaledDelta * scale;
  now += delta;
  unscaledNow += unscaledDelta;
  ++frame;
}

}  // namespace dv::engine
