// The OpenGL backend of the renderer: meshes on the GPU, instanced draws per batch, the sun's
// shadow map, the sky, glass, particles and the 3D labels' letters, drawn into the window or an
// offscreen target. Needs a current OpenGL 3.3 core context for its whole life.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/gpu/gl.h"
#include "engine/gpu/glow_pass.h"
#include "engine/gpu/image_pass.h"
#include "engine/render/render_backend.h"

namespace dv::engine {

class GlRenderer : public RenderBackend {
 public:
  GlRenderer();
  ~GlRenderer() override;

  // Draws into the bound framebuffer (the window's, or the offscreen target's).
  void draw(const FrameView& frame, RenderStats& stats) override;
  // The letters the 3D labels are drawn with; without them labels are left out.
  void setLabelFont(const LabelFont& font);
  // Clears to a colour only: the baseline the benchmarks measure frames against.
  void clearOnly(int width, int height);
  // Anti-aliasing of the 3D view: samples of multisampling (as far as the GL gives, else the
  // post-process pass), 1 the post-process pass alone, 0 none.
  void setSmoothing(int samples) { samples_ = samples; }
  int smoothing() const { return samples_; }
  // Shadow edges filtered over two texels of the map, at four lookups a fragment.
  void setSoftShadows(bool soft) { softShadows_ = soft; }

 private:
  struct GpuMesh {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei count = 0;
  };
  struct Programs;

  const GpuMesh& mesh(MeshKey key, const Looks* looks);
  void uploadInstances(const FrameView& frame);
  void drawBatches(const std::vector<Batch>& batches, bool withMaterials, const FrameView& frame,
                   std::size_t& instanceOffset);
  void shadowPass(const FrameView& frame, std::size_t& instanceOffset);
  void litUniforms(const FrameView& frame);
  void sky(const FrameView& frame);
  void particles(const FrameView& frame);
  void labels(const FrameView& frame);

  std::unique_ptr<Programs> programs_;
  GLuint lit_ = 0;  // the lit program of this frame's lamp count
  std::map<MeshKey, GpuMesh> meshes_;
  GLuint instanceBuffer_ = 0;
  std::size_t unflushed_ = 0;  // vertices drawn since the last flush
  GLuint particleVao_ = 0, particleBuffer_ = 0;
  GLuint emptyVao_ = 0;
  GLuint labelVao_ = 0, labelBuffer_ = 0, glyphs_ = 0;
  LabelFont font_;  // its glyphs; the letters live on the GPU
  std::vector<LabelVertex> labelVertices_;
  GLuint shadowFbo_ = 0, shadowMap_ = 0;
  GlowPass glow_;
  ImagePass image_;
  int samples_ = 4;
  bool softShadows_ = true;
};

// An offscreen colour and depth target, for screenshots without a window and for benchmarks.
class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;
  void bind() const;
  // Back to the window's framebuffer.
  static void unbind();
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_, height_;
  GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
};

// The pixels of the bound framebuffer, rows from the top.
Image readPixels(int width, int height);
// Waits for the GPU to finish the frame (benchmarks measure whole frames).
void finishFrame();

}  // namespace dv::engine
