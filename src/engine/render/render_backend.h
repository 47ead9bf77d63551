// Where a gathered frame is drawn. The window's backend is OpenGL (engine/gpu); headless runs
// use the null backend, which draws nothing and counts what would have been drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/frame_view.h"

namespace dv::engine {

// Pixels read back from a target: rows from the top, RGBA, 8 bits each.
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void draw(const FrameView& frame, RenderStats& stats) = 0;
};

class NullRenderBackend : public RenderBackend {
 public:
  void draw(const FrameView& frame, RenderStats& stats) override;
};

// The draw calls a frame costs on any backend: one per batch, shadow casters when the sun
// casts, the sky, the particles, the labels and the halos.
void countDraws(const FrameView& frame, RenderStats& stats);

}  // namespace dv::engine
