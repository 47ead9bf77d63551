// Clean edges for the 3D view: it is drawn into a multisampled target and resolved onto the
// frame's target where the GL gives multisampling, else drawn into a texture that a post-process
// pass smooths along its edges on the way out (WebGL without multisampled renderbuffers, and
// software GL, where multisampling costs as much as the whole frame again).
#pragma once

#include "engine/gpu/gl.h"

namespace dv::engine {

class ImagePass {
 public:
  ImagePass();
  ~ImagePass();
  ImagePass(const ImagePass&) = delete;
  ImagePass& operator=(const ImagePass&) = delete;

  // The most samples this GL gives a renderbuffer at a fair cost; below 2 the post-process pass
  // stands in.
  int maxSamples() const { return maxSamples_; }
  // Binds where the 3D view is drawn: `samples` above 1 multisamples (as far as the GL goes),
  // 1 smooths afterwards, 0 draws straight into `target`.
  void begin(GLuint target, int width, int height, int samples);
  // Onto `target`, which is left bound.
  void end(GLuint target);

 private:
  void resize(int width, int height, int samples);
  void release();
  void resolve(GLuint target);

  int maxSamples_ = 0;
  int width_ = 0, height_ = 0, samples_ = 0;  // of the targets as made
  int mode_ = 0;                              // this frame: 0 none, 1 smoothing, >1 samples
  bool blitTried_ = false;                    // whether a resolve onto the target has been seen
  GLuint fbo_ = 0, colour_ = 0, depth_ = 0, texture_ = 0;
  GLuint smooth_ = 0, emptyVao_ = 0;
};

}  // namespace dv::engine
