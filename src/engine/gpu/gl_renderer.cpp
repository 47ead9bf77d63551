/*
 * Draws a prepared FrameView with OpenGL, and holds the offscreen target and pixel read-back. A
 * frame's instance matrices go into one buffer first; a running offset then follows them through
 * the shadow, opaque and transparent batches, so upload and drawing must keep the same order. The
 * shadow map comes first because the lit programs sample it, then opaque batches, sky, and blended
 * work over them. Meshes and lit programs are built on first use and kept. GL state carries over
 * from one pass to the next, and a GL context must be current throughout, destructors included.
 */
#include "engine/gpu/gl_renderer.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "engine/gpu/shaders.h"

namespace dv::engine {

namespace {

// Texels a side of the shadow map; software GL (Mesa's llvmpipe, SwiftShader) fills every texel on
// the CPU, a phone's GPU has little to spare, and a smaller map over the street round the car
// still looks sharp.
constexpr GLsizei kShadowMapSize = 2048;
constexpr GLsizei kSoftwareShadowMapSize = 1024;
// Locations 2 to 5 hold the model matrix; 0 and 1 are the position and normal that mesh() sets up.
constexpr GLuint kModelAttribute = 2;  // four vec4 columns from here
// Software GL works out the vertices of a draw on the calling thread and rasterises only once
// the commands are flushed: flushing after about this many vertices lets its threads draw the
// first part of a frame while the rest is being sent.
constexpr std::size_t kFlushAfterVertices = 36000;
// Also sizes the table of lit programs, which has one row for each count from 0 to 8.
constexpr int kMaxLights = 8;

GLint at(GLuint program, const char* name) { return uniformAt(program, name); }

// Software GL, or the browser (a phone, most likely; WebGL hides the renderer's name).
bool smallShadowMap() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  // glGetString gives null when it fails, and a string_view may not be built from null.
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::string_view renderer = name ? name : "";
  // Searched for as a part of the name, since drivers add details such as version and vector width
  // around it.
  for (std::string_view cpu : {"llvmpipe", "softpipe", "SwiftShader"})
    if (renderer.find(cpu) != std::string_view::npos) return true;
  return false;
#endif
}

// glUniform calls write to the program in use, while `program` here serves the name look-up alone;
// so glUseProgram(program) must come before this and the other setters.
void setMat4(GLuint program, const char* name, const Mat4& m) {
  // GL_FALSE means no transposing: the matrix is stored column by column, as GL reads it.
  glUniformMatrix4fv(at(program, name), 1, GL_FALSE, m.m.data());
}
void setVec3(GLuint program, const char* name, Vec3 v) {
  glUniform3f(at(program, name), v.x, v.y, v.z);
}

// Points the four matrix columns of the bound vertex array into the bound GL_ARRAY_BUFFER,
// starting at a batch's first matrix. GL 3.3 has no base instance for a draw call, so the pointers
// are moved instead. With 64-byte matrices, a batch starting at instance 3 begins at byte 192, and
// its column 2 at 192 + 32 = 224.
void bindModelColumns(std::size_t byteOffset) {
  for (GLuint c = 0; c < 4; ++c) {
    GLuint location = kModelAttribute + c;
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                          reinterpret_cast<const void*>(byteOffset + c * 4 * sizeof(float)));
    // One step per instance rather than per vertex, so a whole copy of the mesh shares one matrix.
    glVertexAttribDivisor(location, 1);
  }
}

// Content gives display colours; light adds up in linear ones.
float linear(float c) { return std::pow(c, 2.2f); }
// A display value of 0.5 becomes about 0.218. The Vec3 light and emissive values go through
// setVec3 unconverted, so they have to be linear when they arrive.
void setLinear(GLuint program, const char* name, Color c) {
  glUniform3f(at(program, name), linear(c.r), linear(c.g), linear(c.b));
}

// The lit, sky, particle and label programs share these uniform names, so that things fade into
// the same fog whichever program draws them.
void fogUniforms(GLuint p, const FrameView& frame) {
  glUniform1i(at(p, "uFog"), frame.fog ? 1 : 0);
  setLinear(p, "uFogColor", frame.fogColor);
  glUniform2f(at(p, "uFogRange"), frame.fogStart, frame.fogEnd);
}

}  // namespace

// The four fixed programs are built along with this struct. The lit ones come in up to 9 x 3 = 27
// variants, where 0 marks one not built yet.
struct GlRenderer::Programs {
  // By the number of lamps lighting the frame, and whether the sun's shadows fall (1) and with
  // soft edges (2).
  std::array<std::array<GLuint, 3>, kMaxLights + 1> lit{};
  GLuint depth = buildProgram(kDepthVertex, kDepthFragment);
  GLuint sky = buildProgram(kSkyVertex, kSkyFragment);
  GLuint particles = buildProgram(kParticleVertex, kParticleFragment);
  GLuint labels = buildProgram(kLabelVertex, kLabelFragment);
  ~Programs() {
    for (const auto& byShadows : lit)
      for (GLuint p : byShadows)
        if (p) deleteProgram(p);
    for (GLuint p : {depth, sky, particles, labels}) deleteProgram(p);
  }
  // Built when a frame first needs it.
  GLuint litFor(int lights, int shadows) {
    // A reference, so that the program built below lands in the table. `lights` must be 0 to 8 and
    // `shadows` 0 to 2; nothing here checks them.
    GLuint& p = lit[static_cast<std::size_t>(lights)][static_cast<std::size_t>(shadows)];
    // The counts are compiled in: 3 lamps with soft shadows give "#define LIGHTS 3" and "#define
    // SHADOWS 2". A new combination therefore costs a shader build in the middle of a frame.
    if (!p)
      p = buildProgram(kLitVertex, kLitFragment,
                       "#define LIGHTS " + std::to_string(lights) + "\n#define SHADOWS " +
                           std::to_string(shadows) + "\n");
    return p;
  }
};

// Sets up what does not depend on a scene; meshes, lit programs and the glyph texture follow
// later. It ends with framebuffer 0 bound, whatever was bound before.
GlRenderer::GlRenderer()
    : programs_(std::make_unique<Programs>()),
      shadowMapSize_(smallShadowMap() ? kSoftwareShadowMapSize : kShadowMapSize) {
  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleBuffer_);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  // Attribute pointers record the buffer bound at the time and belong to the bound vertex array,
  // so both binds must come first.
  describeParticleInstances();
  glBindVertexArray(0);

  glGenVertexArrays(1, &labelVao_);
  glGenBuffers(1, &labelBuffer_);
  glBindVertexArray(labelVao_);
  glBindBuffer(GL_ARRAY_BUFFER, labelBuffer_);
  // Number of floats and byte offset for locations 0 to 2. The second entry reads two floats from
  // `u` on, so the other texture coordinate must follow it directly in LabelVertex.
  const std::pair<GLint, std::size_t> labelAttributes[] = {{3, offsetof(LabelVertex, position)},
                                                           {2, offsetof(LabelVertex, u)},
                                                           {4, offsetof(LabelVertex, color)}};
  for (GLuint a = 0; a < 3; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, labelAttributes[a].first, GL_FLOAT, GL_FALSE, sizeof(LabelVertex),
                          reinterpret_cast<const void*>(labelAttributes[a].second));
  }
  glBindVertexArray(0);

  glGenTextures(1, &shadowMap_);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadowMapSize_, shadowMapSize_, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  // With the compare mode below, linear filtering blends the results of neighbouring depth
  // comparisons instead of the depths, which softens the shadow's edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A lookup returns the outcome of comparing a reference depth with the stored one: it passes
  // when the reference is no farther than what the map holds.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
  // The framebuffer has depth alone. Without naming no colour buffer, GL 3.3 may call it
  // incomplete. The plural glDrawBuffers is used because OpenGL ES 3.0 lacks the singular call.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The programs go after this body, when programs_ is destroyed, so the context must outlive the
// whole object.
GlRenderer::~GlRenderer() {
  for (auto& [key, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
  }
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &particleBuffer_);
  glDeleteVertexArrays(1, &particleVao_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteBuffers(1, &labelBuffer_);
  glDeleteVertexArrays(1, &labelVao_);
  if (glyphs_) glDeleteTextures(1, &glyphs_);
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowMap_);
}

// Looks the mesh up by key, or builds and uploads it on first use. The first geometry built for a
// key stays until the renderer goes: a later change in `looks` under the same key is not picked
// up. Building changes the array buffer binding and leaves no vertex array bound.
const GlRenderer::GpuMesh& GlRenderer::mesh(MeshKey key, const Looks* looks) {
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return it->second;
  Geometry built;
  // A key without a model, or one that `looks` does not have, falls back to the built-in shape.
  const Geometry* g = key.mesh && looks ? looks->mesh(key.mesh) : nullptr;
  if (!g) {
    // The aspect is kept in tenths in the key: 15 stands for 1.5.
    built = buildGeometry(key.shape, key.aspectTenths / 10.0f,
                          key.coarse ? kCoarseSegments : kFineSegments);
    g = &built;
  } else if (key.coarse) {
    // `simplified` reads the model through g before g is turned to the result, so the model in
    // `looks` is left as it was.
    built = simplified(*g, kCoarseModelCells);
    g = &built;
  }
  GpuMesh m;
  m.count = static_cast<GLsizei>(g->indices.size());
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g->vertices.size() * sizeof(Vertex)),
               g->vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, normal)));
  glGenBuffers(1, &m.indices);
  // The index buffer binding is part of the vertex array, so the array must still be bound here,
  // and is unbound only afterwards.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(g->indices.size() * sizeof(std::uint32_t)),
               g->indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  return meshes_.emplace(key, m).first->second;
}

// Every instance of the frame in one buffer, in the order they are drawn: shadow casters (when
// shadows fall), opaque, glass; each batch points its model columns at its part.
void GlRenderer::uploadInstances(const FrameView& frame) {
  // Stands in for the casters when no shadows fall. draw() then skips shadowPass, so the opaque
  // batches start at offset 0 in both places.
  static const std::vector<Batch> kNone;
  const std::vector<Batch>* lists[] = {frame.shadows ? &frame.shadowCasters : &kNone, &frame.opaque,
                                       &frame.transparent};
  std::size_t total = 0;
  for (const auto* list : lists)
    for (const Batch& b : *list) total += b.models.size();
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Null data reserves fresh storage of the full size, so the driver need not wait for draws still
  // reading last frame's matrices.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total * sizeof(Mat4)), nullptr,
               GL_STREAM_DRAW);
  // Counted in matrices, not bytes: batches of 2, 3 and 1 instances start at 0, 2 and 5.
  // drawBatches must arrive at the same numbers.
  std::size_t offset = 0;
  for (const auto* list : lists)
    for (const Batch& b : *list) {
      glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset * sizeof(Mat4)),
                      static_cast<GLsizeiptr>(b.models.size() * sizeof(Mat4)), b.models.data());
      offset += b.models.size();
    }
}

// Draws each batch with one instanced call and moves instanceOffset past it, ready for the next
// list. With materials, the program in use must be lit_, with litUniforms already run for this
// frame; without, the caller has set its own program.
void GlRenderer::drawBatches(const std::vector<Batch>& batches, bool withMaterials,
                             const FrameView& frame, std::size_t& instanceOffset) {
  GLuint lit = lit_;
  for (const Batch& b : batches) {
    const GpuMesh& m = mesh(b.mesh, frame.looks);
    glBindVertexArray(m.vao);
    // Bound again for each batch, as mesh() may just have bound a new vertex buffer and the column
    // pointers take whichever buffer is current.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    bindModelColumns(instanceOffset * sizeof(Mat4));
    if (withMaterials) {
      // The material is an unchecked index into the frame's list.
      const MaterialLook& look = frame.materials[static_cast<std::size_t>(b.material)];
      glUniform4f(at(lit, "uColor"), linear(look.color.r), linear(look.color.g),
                  linear(look.color.b), look.color.a);
      setVec3(lit, "uEmissive", look.emissive);
      // Roughness 0 gives 96 and 0.6, roughness 0.5 gives 51 and 0.3, and roughness 1 gives 6 and
      // 0, which leaves no highlight.
      glUniform2f(at(lit, "uHighlight"), 96 + (6 - 96) * look.roughness,
                  0.6f * (1 - look.roughness));
    }
    glDrawElementsInstanced(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.models.size()));
    // Counts indices times instances: a 36-index mesh drawn 1000 times reaches the limit of 36000
    // by itself.
    unflushed_ += static_cast<std::size_t>(m.count) * b.models.size();
    if (unflushed_ >= kFlushAfterVertices) {
      glFlush();
      unflushed_ = 0;
    }
    instanceOffset += b.models.size();
  }
  glBindVertexArray(0);
}

// The map is drawn again only when the sun's view box or a caster has changed since it was last
// drawn: a car standing in the street shows the same shadows frame after frame.
bool GlRenderer::shadowsChanged(const FrameView& frame) {
  // The record compared is the sun's matrix, then for each batch its shape, aspect with detail,
  // instance count and matrices. Anything else that should cause a redraw has to be added here.
  std::vector<float> now(frame.shadowViewProjection.m.begin(), frame.shadowViewProjection.m.end());
  for (const Batch& b : frame.shadowCasters) {
    now.push_back(static_cast<float>(b.mesh.shape));
    // The half keeps the two levels of detail apart in one number: 15 tenths is 15 when fine and
    // 15.5 when coarse.
    now.push_back(b.mesh.aspectTenths + (b.mesh.coarse ? 0.5f : 0.0f));
    now.push_back(static_cast<float>(b.models.size()));
    for (const Mat4& m : b.models) now.insert(now.end(), m.m.begin(), m.m.end());
  }
  // Sizes are compared first, so memcmp never reads past the shorter record. It compares bits, so
  // 0 and -0 count as a change, at the cost of one needless redraw.
  bool changed = now.size() != drawnShadows_.size() ||
                 std::memcmp(now.data(), drawnShadows_.data(), now.size() * sizeof(float)) != 0;
  // The new record is stored at once: after a true result the caller must draw the map, as asking
  // again gives false.
  if (changed) drawnShadows_.swap(now);
  return changed;
}

void GlRenderer::shadowPass(const FrameView& frame, std::size_t& offset) {
  if (!shadowsChanged(frame)) {
    // The casters' matrices are in the instance buffer even when they are not drawn. With 40 of
    // them the opaque batches start at 40; without this step they would be drawn with the casters'
    // matrices.
    for (const Batch& b : frame.shadowCasters) offset += b.models.size();
    return;
  }
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowMapSize_, shadowMapSize_);
  // Clears only where the depth mask allows writing, so passes that turn the mask off must turn it
  // on again.
  glClear(GL_DEPTH_BUFFER_BIT);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glUseProgram(programs_->depth);
  setMat4(programs_->depth, "uViewProjection", frame.shadowViewProjection);
  // Back faces into the map keep lit faces from shadowing themselves.
  glCullFace(GL_FRONT);
  drawBatches(frame.shadowCasters, false, frame, offset);
  glCullFace(GL_BACK);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void GlRenderer::litUniforms(const FrameView& frame) {
  // Lights past the eighth are left out, so the frame's list should have the most important ones
  // first.
  int count = static_cast<int>(std::min<std::size_t>(frame.lights.size(), kMaxLights));
  // Kept in lit_ for drawBatches and for the return to this program after the sky. Soft edges
  // count only when shadows fall at all.
  GLuint p = lit_ = programs_->litFor(count, frame.shadows ? (softShadows_ ? 2 : 1) : 0);
  glUseProgram(p);
  fogUniforms(p, frame);
  setMat4(p, "uViewProjection", frame.projection * frame.view);
  setVec3(p, "uEye", frame.eye);
  setVec3(p, "uAmbient", frame.ambient);
  setVec3(p, "uSunDirection", frame.sunDirection.normalized());
  // A sun that is off needs no program variant of its own; it is given an empty colour instead.
  setVec3(p, "uSunColor", frame.sun ? frame.sunColor : Vec3{});
  if (frame.shadows) {
    // From the sun's clip space onto the map's texture coordinates and depth.
    Mat4 toTexture = modelMatrix({0.5f, 0.5f, 0.5f}, Quat::identity(), {0.5f, 0.5f, 0.5f});
    // Each axis is halved and moved by a half: -1 becomes 0, 0 becomes 0.5 and 1 stays 1.
    setMat4(p, "uShadowTexture", toTexture * frame.shadowViewProjection);
    glActiveTexture(GL_TEXTURE0);
    // Bound anew each frame, because labels() puts the glyph texture on the same unit.
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glUniform1i(at(p, "uShadowMap"), 0);
  }
  for (int i = 0; i < count; ++i) {
    const PointLight& l = frame.lights[static_cast<std::size_t>(i)];
    // Elements of a uniform array are looked up one at a time by their full names, such as
    // "uLightPosition[3]".
    std::string index = "[" + std::to_string(i) + "]";
    glUniform4f(at(p, ("uLightPosition" + index).c_str()), l.position.x, l.position.y, l.position.z,
                l.range);
    setVec3(p, ("uLightColor" + index).c_str(), l.color);
  }
}

void GlRenderer::sky(const FrameView& frame) {
  GLuint p = programs_->sky;
  glUseProgram(p);
  fogUniforms(p, frame);
  setLinear(p, "uSky", frame.sky);
  setVec3(p, "uForward", frame.forward);
  setVec3(p, "uRight", frame.right);
  setVec3(p, "uUp", frame.up);
  float aspect = static_cast<float>(frame.width) / static_cast<float>(frame.height);
  // Half the view's extent at distance 1, across and up: 1600 by 900 with a tangent of 0.5 gives
  // about 0.89 and 0.5. The height must not be zero.
  glUniform2f(at(p, "uLens"), frame.tanHalfFov * aspect, frame.tanHalfFov);
  // The depth buffer was cleared to 1, the farthest value; under GL_LESS a fragment at exactly
  // that depth would be dropped.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  // The draw reads no attributes, but a core profile still refuses to draw without a vertex array
  // bound.
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

void GlRenderer::particles(const FrameView& frame) {
  if (frame.particles.empty()) return;
  GLuint p = programs_->particles;
  glUseProgram(p);
  fogUniforms(p, frame);
  setMat4(p, "uViewProjection", frame.projection * frame.view);
  setVec3(p, "uRight", frame.right);
  setVec3(p, "uUp", frame.up);
  setVec3(p, "uEye", frame.eye);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  // Replacing the storage keeps the buffer's name, so the pointers set up in the constructor stay
  // valid.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.particles.size() * sizeof(Particle)),
               frame.particles.data(), GL_STREAM_DRAW);
  glBindVertexArray(particleVao_);
  // Not turned back on here: labels() wants it off too, and draw() enables it at the start of each
  // frame.
  glDisable(GL_CULL_FACE);  // quads face the camera whichever way their corners wind
  glDepthMask(GL_FALSE);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(frame.particles.size()));
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

void GlRenderer::setLabelFont(const LabelFont& font) {
  font_ = font;
  // The bitmap is needed for the upload alone, which reads the caller's copy; the rest of font_
  // stays for laying out text.
  font_.alpha.clear();
  // Made once; a later font replaces the image in the same texture.
  if (!glyphs_) glGenTextures(1, &glyphs_);
  glBindTexture(GL_TEXTURE_2D, glyphs_);
  // One byte per texel: at the default alignment of 4, rows of a 30-texel-wide bitmap would be
  // read as 32 bytes apart, skewing the glyphs.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.width, font.height, 0, GL_RED, GL_UNSIGNED_BYTE,
               font.alpha.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Mipmaps keep far plates from shimmering.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
}

// Every label's letters in one draw, depth-tested against the scene: what stands in front of a
// plate hides its text. Pulled a little towards the camera so text lying on a surface wins.
void GlRenderer::labels(const FrameView& frame) {
  // Until setLabelFont has run there is no texture, and labels are passed over.
  if (frame.labels.empty() || !glyphs_) return;
  // Clearing keeps the vector's memory, so frames with similar text need no new allocation.
  labelVertices_.clear();
  for (const WorldLabel& l : frame.labels) layOutLabel(font_, l, labelVertices_);
  if (labelVertices_.empty()) return;
  GLuint p = programs_->labels;
  glUseProgram(p);
  fogUniforms(p, frame);
  setMat4(p, "uViewProjection", frame.projection * frame.view);
  setVec3(p, "uEye", frame.eye);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, glyphs_);
  glUniform1i(at(p, "uGlyphs"), 0);
  glBindBuffer(GL_ARRAY_BUFFER, labelBuffer_);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(labelVertices_.size() * sizeof(LabelVertex)),
               labelVertices_.data(), GL_STREAM_DRAW);
  glBindVertexArray(labelVao_);
  glDisable(GL_CULL_FACE);  // the fade already hides a label's back
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Negative values pull towards the camera: one times the polygon's depth slope, plus two of the
  // smallest depth steps. The slope part matters for plates seen at a shallow angle.
  glPolygonOffset(-1, -2);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(labelVertices_.size()));
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

void GlRenderer::draw(const FrameView& frame, RenderStats& stats) {
  countDraws(frame, stats);
  GLint target = 0;
  // Asked before shadowPass binds its own framebuffer, as this is where the finished image must
  // go.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glFrontFace(kFrontFaceCw ? GL_CW : GL_CCW);
  glDisable(GL_BLEND);
  uploadInstances(frame);
  unflushed_ = 0;
  // One count shared by the shadow, opaque and transparent lists, so these passes may not be
  // swapped without changing uploadInstances too.
  std::size_t offset = 0;
  if (frame.shadows) shadowPass(frame, offset);
  image_.begin(static_cast<GLuint>(target), frame.width, frame.height, samples_);
  glViewport(0, 0, frame.width, frame.height);
  glClearColor(frame.sky.r, frame.sky.g, frame.sky.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  litUniforms(frame);
  drawBatches(frame.opaque, true, frame, offset);
  sky(frame);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // sky() left its own program in use. Uniform values stay with their program, so litUniforms need
  // not run again.
  glUseProgram(lit_);
  // Glass is still hidden by opaque things in front of it, but writes no depth, so it does not cut
  // out blended things drawn after it.
  glDepthMask(GL_FALSE);
  drawBatches(frame.transparent, true, frame, offset);
  glDepthMask(GL_TRUE);
  particles(frame);
  labels(frame);
  glow_.draw(frame);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  image_.end(static_cast<GLuint>(target));
}

// Fills whatever framebuffer is bound with a fixed colour and needs no FrameView.
void GlRenderer::clearOnly(int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(0.55f, 0.7f, 0.9f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Leaves the new framebuffer bound for drawing and reading; a caller that was drawing elsewhere
// can note bound() first and bind that again.
OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glGenRenderbuffers(1, &colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("the offscreen render target is incomplete");
}

OffscreenTarget::~OffscreenTarget() {
  glDeleteFramebuffers(1, &fbo_);
  glDeleteRenderbuffers(1, &colour_);
  glDeleteRenderbuffers(1, &depth_);
}

void OffscreenTarget::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }
void OffscreenTarget::unbind() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

unsigned OffscreenTarget::bound() {
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  return static_cast<unsigned>(target);
}

// Copies colour alone, stretched to the given size if it differs, and leaves `framebuffer` bound
// for both reading and drawing.
void OffscreenTarget::blitTo(unsigned framebuffer, int width, int height) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

// Reads from the framebuffer bound for reading, as four bytes per pixel, and returns the rows from
// the top down.
Image readPixels(int width, int height) {
  Image image{width, height,
              std::vector<std::uint8_t>(static_cast<std::size_t>(width) *
                                        static_cast<std::size_t>(height) * 4)};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // GL's rows run from the bottom.
  std::size_t row = static_cast<std::size_t>(width) * 4;
  // Swaps rows from the outside in: of 5 rows, 0 goes with 4 and 1 with 3, while the middle row 2
  // stays in place.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(image.rgba.begin() + static_cast<long>(y * row),
                     image.rgba.begin() + static_cast<long>((y + 1) * row),
                     image.rgba.begin() + static_cast<long>((height - 1 - y) * row));
  return image;
}

// Waits until the GPU has completed the commands sent so far, unlike the glFlush in drawBatches,
// which only sends them on.
void finishFrame() { glFinish(); }

}  // namespace dv::engine
