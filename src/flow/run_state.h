// The run state the pause panels switch. It is the engine's pair (time scale, global volume):
// running is (1, 1), paused (0, 0). It survives scene loads, so every way out of a paused scene
// sets it back to running first.
#pragma once

namespace dv::flow {

void pauseRun();
void resumeRun();

}  // namespace dv::flow
