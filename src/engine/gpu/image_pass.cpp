#include "engine/gpu/image_pass.h"

#include <algorithm>
#include <string_view>

#include "engine/gpu/shaders.h"

namespace dv::engine {

namespace {

const char* const kFullScreenVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Edges found by the luma of the four neighbours and blended along them: five taps where a
// full FXAA would cost software GL and small phones too much.
const char* const kSmoothFragment = R"(
in vec2 vUv;
uniform sampler2D uImage;
uniform vec2 uTexel;
out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  vec3 m = texture(uImage, vUv).rgb;
  vec3 n = texture(uImage, vUv + vec2(0.0, uTexel.y)).rgb;
  vec3 s = texture(uImage, vUv - vec2(0.0, uTexel.y)).rgb;
  vec3 e = texture(uImage, vUv + vec2(uTexel.x, 0.0)).rgb;
  vec3 w = texture(uImage, vUv - vec2(uTexel.x, 0.0)).rgb;
  float lm = luma(m), ln = luma(n), ls = luma(s), le = luma(e), lw = luma(w);
  float range = max(max(max(ln, ls), max(le, lw)), lm) - min(min(min(ln, ls), min(le, lw)), lm);
  if (range < max(0.04, 0.12 * lm)) {
    fragColor = vec4(m, 1.0);
    return;
  }
  // Blended with its two neighbours along the edge: a step across the columns (a steep edge)
  // takes the pixels above and below, one across the rows those left and right.
  bool steep = abs(le + lw - 2.0 * lm) > abs(ln + ls - 2.0 * lm);
  vec3 along = steep ? 0.5 * (n + s) : 0.5 * (e + w);
  fragColor = vec4(mix(m, along, 0.5), 1.0);
}
)";

// A rasteriser on the CPU: there every sample is shaded and stored by the CPU.
bool softwareGl() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::string_view renderer = name ? name : "";
  for (std::string_view software : {"llvmpipe", "softpipe", "SwiftShader"})
    if (renderer.find(software) != std::string_view::npos) return true;
  return false;
}

}  // namespace

ImagePass::ImagePass() : smooth_(buildProgram(kFullScreenVertex, kSmoothFragment)) {
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
  if (softwareGl()) maxSamples_ = 0;
  glGenVertexArrays(1, &emptyVao_);
}

ImagePass::~ImagePass() {
  release();
  deleteProgram(smooth_);
  glDeleteVertexArrays(1, &emptyVao_);
}

void ImagePass::release() {
  glDeleteFramebuffers(1, &fbo_);
  glDeleteRenderbuffers(1, &colour_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteTextures(1, &texture_);
  fbo_ = colour_ = depth_ = texture_ = 0;
}

void ImagePass::resize(int width, int height, int samples) {
  if (fbo_ && width == width_ && height == height_ && samples == samples_) return;
  release();
  width_ = width, height_ = height, samples_ = samples;
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  if (samples > 1) {
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  } else {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The pass reads at texel centres only, where a linear filter would fetch four texels to
    // return one: software GL pays for each fetch.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  }
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, std::max(samples, 0), GL_DEPTH_COMPONENT24,
                                   width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

void ImagePass::begin(GLuint target, int width, int height, int samples) {
  mode_ = samples > 1 && maxSamples_ > 1 ? std::min(samples, maxSamples_) : samples > 0 ? 1 : 0;
  if (mode_ == 0) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    return;
  }
  resize(width, height, mode_ > 1 ? mode_ : 0);
  // A target the resolve cannot reach (WebGL's canvas without alpha takes no RGBA8 resolve) is
  // found by a first resolve before anything is drawn, and the post-process pass stands in.
  // Asked once, as asking stalls the GL.
  if (mode_ > 1 && !blitTried_) {
    blitTried_ = true;
    glGetError();
    resolve(target);
    if (glGetError() != GL_NO_ERROR) {
      maxSamples_ = 0;
      mode_ = 1;
      resize(width, height, 0);
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void ImagePass::resolve(GLuint target) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void ImagePass::end(GLuint target) {
  if (mode_ == 0) return;
  if (mode_ > 1) {
    resolve(target);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glUseProgram(smooth_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glUniform1i(uniformAt(smooth_, "uImage"), 0);
  glUniform2f(uniformAt(smooth_, "uTexel"), 1.0f / static_cast<float>(width_),
              1.0f / static_cast<float>(height_));
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace dv::engine
