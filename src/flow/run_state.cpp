/*
 * Switches time scale and volume together; resuming writes 1, not the earlier values.
 */
#include "flow/run_state.h"

#include "platform/runtime.h"

namespace dv::flow {

void pauseRun() {
  Time::setScale(0);
  Audio::setVolume(0);
}

void resumeRun() {
  Time::setScale(1);
  Audio::setVolume(1);
}

}  // namespace dv::flow
