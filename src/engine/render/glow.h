// Halos round the lamps that shine: a soft sprite over every small lit (emissive) mesh of the
// frame, in the lamp's colour, drawn after the scene. A lamp glows exactly while its object is
// active, as its emissive mesh shows.
#pragma once

#include "engine/render/frame_view.h"

namespace dv::engine {

// A material gives halos from this emissive strength (its brightest channel, linear) up.
inline constexpr float kHaloFromEmissive = 0.8f;
// Meshes larger than this (metres, their longest side) are signs and gates, not lamps.
inline constexpr float kLargestLamp = 1.6f;
// A halo is at most this wide for each metre between it and the eye (about 9 degrees).
inline constexpr float kNearestHaloAngle = 0.15f;

// Fills frame.halos from the frame's batches.
void gatherHalos(FrameView& frame);

}  // namespace dv::engine
