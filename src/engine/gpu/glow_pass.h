// The lamps' halos on the GPU: camera-facing soft sprites, added onto the scene with one
// instanced draw after everything else, behind what stands in front of them.
#pragma once

#include "engine/gpu/gl.h"
#include "engine/render/frame_view.h"

namespace dv::engine {

class GlowPass {
 public:
  GlowPass();
  ~GlowPass();
  GlowPass(const GlowPass&) = delete;
  GlowPass& operator=(const GlowPass&) = delete;
  // Expects the scene's depth in the bound framebuffer; leaves blending off.
  void draw(const FrameView& frame);

 private:
  GLuint program_ = 0, vao_ = 0, buffer_ = 0;
};

}  // namespace dv::engine
