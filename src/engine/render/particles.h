// The particles of the playing effects at this moment, worked out from each effect's age alone
// (particle i is born at i / rate, lives `lifetime` seconds), so nothing is stored per particle
// and a paused game shows a still cloud.
#pragma once

#include "engine/render/frame_view.h"

namespace dv::engine {

class World;
class VisualSystem;

void emitParticles(World& world, const VisualSystem& visuals, FrameView& frame);

}  // namespace dv::engine
