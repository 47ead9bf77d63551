/*
 * Draws soft additive discs that face the camera, one instance per entry in the frame's halo list.
 * The constructor builds the program and records the instance layout in a vertex array. Each draw
 * then uploads the list afresh and expands every entry into a four-vertex strip. Depth writes and
 * blending are switched around that single draw call.
 */
#include "engine/gpu/glow_pass.h"

#include "engine/gpu/shaders.h"

namespace dv::engine {

namespace {

// The corner comes from the vertex number alone: 0 to 3 give (-1,-1), (1,-1), (-1,1), (1,1), the
// order a strip needs. Half the size scales it, so a size of 2 reaches 1 metre each way.
const char* const kHaloVertex = R"(
layout(location = 0) in vec4 aCentre;  // xyz, size in metres
layout(location = 1) in vec4 aColor;   // hue, strength
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uEye;
out vec2 vCorner;
out vec4 vColor;
out float vDistance;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  vec3 world = aCentre.xyz + (uRight * corner.x + uUp * corner.y) * (aCentre.w * 0.5);
  vCorner = corner;
  vColor = aColor;
  vDistance = length(uEye - aCentre.xyz);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// A bright core fading to nothing at the rim; haze swallows far halos as it does the lamps.
const char* const kHaloFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in float vDistance;
out vec4 fragColor;
void main() {
  float r = length(vCorner);
  if (r >= 1.0) discard;
  float fall = 1.0 - r;
  float glow = fall * fall * (0.6 + 0.4 * fall * fall);
  float haze = uFog == 1 ? clamp((vDistance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0) : 0.0;
  vec3 c = mix(vColor.rgb, vec3(1.0), 0.35 * fall * fall * fall);  // white-hot in the middle
  fragColor = vec4(c * (glow * vColor.a * (1.0 - haze)), 1.0);
}
)";

GLint at(GLuint p, const char* name) { return uniformAt(p, name); }

}  // namespace

GlowPass::GlowPass() : program_(buildProgram(kHaloVertex, kHaloFragment)) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Needs both binds above: attribute pointers record the array buffer bound at the time into the
  // bound vertex array.
  describeParticleInstances();
  glBindVertexArray(0);
}

GlowPass::~GlowPass() {
  deleteProgram(program_);
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
}

void GlowPass::draw(const FrameView& frame) {
  if (frame.halos.empty()) return;
  GLuint p = program_;
  glUseProgram(p);
  Mat4 clip = frame.projection * frame.view;
  glUniformMatrix4fv(at(p, "uViewProjection"), 1, GL_FALSE, clip.m.data());
  glUniform3f(at(p, "uRight"), frame.right.x, frame.right.y, frame.right.z);
  glUniform3f(at(p, "uUp"), frame.up.x, frame.up.y, frame.up.z);
  glUniform3f(at(p, "uEye"), frame.eye.x, frame.eye.y, frame.eye.z);
  glUniform1i(at(p, "uFog"), frame.fog ? 1 : 0);
  glUniform2f(at(p, "uFogRange"), frame.fogStart, frame.fogEnd);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Storage is replaced under the same buffer name, so the vertex array's layout stays valid as
  // the count changes.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.halos.size() * sizeof(Particle)),
               frame.halos.data(), GL_STREAM_DRAW);
  glBindVertexArray(vao_);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);  // light adds up
  glDisable(GL_CULL_FACE);
  // Overlapping halos must not hide one another, so none writes depth.
  glDepthMask(GL_FALSE);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(frame.halos.size()));
  // Depth clears obey this mask too, so leaving it off would keep stale depth.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace dv::engine
