/*
 * Counts the draw calls a frame costs; the null backend's draw is this count alone.
 */
#include "engine/render/render_backend.h"

namespace dv::engine {

void countDraws(const FrameView& frame, RenderStats& stats) {
  stats.drawCalls = 1;  // the sky
  stats.drawCalls += static_cast<int>(frame.opaque.size() + frame.transparent.size());
  if (!frame.particles.empty()) ++stats.drawCalls;
  if (!frame.halos.empty()) ++stats.drawCalls;
  if (!frame.labels.empty()) ++stats.drawCalls;
  stats.shadowDrawCalls = frame.shadows ? static_cast<int>(frame.shadowCasters.size()) : 0;
  // Casters count in both figures: 10 opaque batches and 4 casters give 15 with the sky.
  stats.drawCalls += stats.shadowDrawCalls;
}

void NullRenderBackend::draw(const FrameView& frame, RenderStats& stats) {
  countDraws(frame, stats);
}

}  // namespace dv::engine
