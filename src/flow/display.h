// The display the game asks for at the start of its scenes: 2560 x 1440 full screen, 60 frames
// per second.
#pragma once

namespace dv::flow {

inline constexpr int kScreenWidth = 2560;    // pixels
inline constexpr int kScreenHeight = 1440;   // pixels
inline constexpr int kTargetFrameRate = 60;  // frames per second

// Full-screen resolution request and target frame rate.
void requestDisplay();

}  // namespace dv::flow
