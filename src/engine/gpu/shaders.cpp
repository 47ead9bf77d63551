#include "engine/gpu/shaders.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/render/frame_view.h"

namespace dv::engine {

namespace {

// The build's GLSL version (3.30 core, or ES 3.00 in the browser) and the precision ES requires,
// which desktop GLSL accepts and ignores.
constexpr const char* kHeader =
    "#version " DV_GLSL_VERSION "\nprecision highp float;\nprecision highp int;\n";

// Shared by the lit surfaces, the particles and the sky: ACES tone mapping, sRGB output and
// distance fog, all in the shader (the framebuffer is plain RGBA8).
constexpr const char* kColourFunctions = R"(
uniform int uFog;
uniform vec3 uFogColor;  // linear
uniform vec2 uFogRange;
vec3 toneMap(vec3 c) {
  c = (c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14);
  return clamp(c, 0.0, 1.0);
}
vec3 fogged(vec3 mapped, float dist) {
  if (uFog == 0) return mapped;
  float f = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
  return mix(mapped, uFogColor, f);
}
// c^(1/2.2) within one level in 255 from two square roots, which software GL does far faster
// than pow.
vec4 toSrgb(vec3 c, float a) {
  vec3 r = sqrt(c);
  return vec4(-0.0511598 * c + 0.9550331 * r + 0.0955068 * sqrt(r), a);
}
)";

// Throws with the driver's log when a shader or program did not compile or link.
using GetStatus = void (*)(GLuint, GLenum, GLint*);
using GetLog = void (*)(GLuint, GLsizei, GLsizei*, GLchar*);
void require(GLuint id, GLenum status, GetStatus get, GetLog log, const char* what) {
  GLint ok = 0;
  get(id, status, &ok);
  if (ok) return;
  char text[2048];
  log(id, sizeof text, nullptr, text);
  throw std::runtime_error(std::string(what) + text);
}

GLuint compile(GLenum kind, const char* body, const std::string& defines) {
  std::string source = std::string(kHeader) + defines;
  if (kind == GL_FRAGMENT_SHADER) source += kColourFunctions;
  source += body;
  const char* text = source.c_str();
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  require(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog,
          "a shader did not compile: ");
  return shader;
}

// The uniforms' places, by program and name.
std::unordered_map<GLuint, std::unordered_map<std::string, GLint>>& uniformPlaces() {
  static std::unordered_map<GLuint, std::unordered_map<std::string, GLint>> places;
  return places;
}

}  // namespace

GLint uniformAt(GLuint program, const char* name) {
  auto& places = uniformPlaces()[program];
  auto it = places.find(name);
  if (it == places.end()) it = places.emplace(name, glGetUniformLocation(program, name)).first;
  return it->second;
}

void deleteProgram(GLuint program) {
  uniformPlaces().erase(program);
  glDeleteProgram(program);
}

void describeParticleInstances() {
  for (GLuint a = 0; a < 2; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(Particle),
                          reinterpret_cast<const void*>(a == 0 ? offsetof(Particle, position)
                                                               : offsetof(Particle, color)));
    glVertexAttribDivisor(a, 1);
  }
}

GLuint buildProgram(const char* vertex, const char* fragment, const std::string& defines) {
  GLuint program = glCreateProgram();
  GLuint vs = compile(GL_VERTEX_SHADER, vertex, defines);
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, defines);
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  require(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog,
          "a shader program did not link: ");
  return program;
}

// Normals under a scaled model matrix: the inverse transpose of R·S is R·S⁻¹, so each column
// is divided by its squared length. The sun's projection is orthographic and already maps onto
// the shadow map's [0, 1] coordinates, so its coordinates need no divide.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
#if SHADOWS
uniform mat4 uShadowTexture;
out vec3 vShadow;
#endif
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  mat3 m = mat3(aModel);
  vNormal = m[0] * (aNormal.x / dot(m[0], m[0])) + m[1] * (aNormal.y / dot(m[1], m[1])) +
            m[2] * (aNormal.z / dot(m[2], m[2]));
  vWorld = world.xyz;
#if SHADOWS
  vShadow = (uShadowTexture * world).xyz;
#endif
  gl_Position = uViewProjection * world;
}
)";

// Software GL runs both sides of every branch on every fragment, so what a frame does not use
// (lamps, shadows) is left out of its program rather than skipped by a uniform.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform vec2 uHighlight;  // shininess, strength
uniform vec3 uEye;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;  // black without a sun
#if SHADOWS
in vec3 vShadow;
uniform highp sampler2DShadow uShadowMap;
#endif
#if LIGHTS > 0
uniform vec4 uLightPosition[LIGHTS];  // xyz, range in metres
uniform vec3 uLightColor[LIGHTS];
#endif
out vec4 fragColor;

// The linear filter of a shadow sampler already blends four depth comparisons; soft shadows
// take four such lookups a texel apart, so the edge fades over two texels without a staircase.
float sunVisible(float ndl) {
#if SHADOWS
  vec3 p = vShadow;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = 0.0015 + 0.003 * (1.0 - ndl);
#if SHADOWS > 1
  vec2 o = vec2(0.75) / vec2(textureSize(uShadowMap, 0));
  float z = p.z - bias;
  return 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-o.x, -o.y), z)) +
                 texture(uShadowMap, vec3(p.xy + vec2(o.x, -o.y), z)) +
                 texture(uShadowMap, vec3(p.xy + vec2(-o.x, o.y), z)) +
                 texture(uShadowMap, vec3(p.xy + vec2(o.x, o.y), z)));
#else
  return texture(uShadowMap, vec3(p.xy, p.z - bias));
#endif
#else
  return 1.0;
#endif
}

// pow(x, s) near its peak is exp(-s (1 - x)), here as (1 - s (1 - x) / 8)^8: a few products
// where pow would cost software GL a logarithm and an exponential on every fragment.
float highlight(float x, float shininess) {
  float t = max(1.0 - shininess * (1.0 - x) * 0.125, 0.0);
  t *= t;
  t *= t;
  return t * t;
}

void main() {
  vec3 n = normalize(vNormal);
  vec3 base = uColor.rgb;  // linear: converted once on the CPU
  vec3 toEye = uEye - vWorld;
  float dist = length(toEye);
  vec3 v = toEye / max(dist, 1e-4);
  vec3 l = -uSunDirection;
  float ndl = max(dot(n, l), 0.0);
  float seen = ndl > 0.0 ? sunVisible(ndl) : 0.0;
  vec3 sun = uSunColor * seen;
  vec3 light = uAmbient * (0.75 + 0.25 * n.y) + sun * ndl;
  vec3 specular = sun * (highlight(max(dot(n, normalize(l + v)), 0.0), uHighlight.x) * uHighlight.y);
#if LIGHTS > 0
  for (int i = 0; i < LIGHTS; ++i) {
    vec3 d = uLightPosition[i].xyz - vWorld;
    float fall = clamp(1.0 - length(d) / uLightPosition[i].w, 0.0, 1.0);
    light += uLightColor[i] * max(dot(n, normalize(d)), 0.0) * fall * fall;
  }
#endif
  vec3 lit = base * light + specular + uEmissive;  // emissive is linear, may pass 1
  fragColor = toSrgb(fogged(toneMap(lit), dist), uColor.a);
}
)";

const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0); }
)";

const char* const kDepthFragment = R"(
void main() {}
)";

// A triangle over the whole screen at the far plane; the colour deepens towards the zenith.
const char* const kSkyVertex = R"(
out vec2 vClip;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vClip = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 vClip;
uniform vec3 uSky;  // linear
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uLens;  // tan(fov / 2) * aspect, tan(fov / 2)
out vec4 fragColor;
void main() {
  vec3 dir = normalize(uForward + uRight * vClip.x * uLens.x + uUp * vClip.y * uLens.y);
  vec3 sky = uSky;
  vec3 horizon = mix(sky, vec3(1.0), 0.35);
  vec3 c = mix(horizon, sky * 0.8, clamp(dir.y * 1.6, 0.0, 1.0));
  // Whole haze at the horizon, as the fog is whole on the farthest ground: no seam between them.
  if (uFog == 1) c = mix(c, uFogColor, clamp(1.0 - dir.y * 4.0, 0.0, 1.0));
  fragColor = toSrgb(c, 1.0);
}
)";

// Camera-facing quads, four corners from the vertex id, one instance per particle.
const char* const kParticleVertex = R"(
layout(location = 0) in vec4 aCentre;  // xyz, size in metres
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  vec3 world = aCentre.xyz + (uRight * corner.x + uUp * corner.y) * (aCentre.w * 0.5);
  vCorner = corner;
  vColor = vec4(pow(aColor.rgb, vec3(2.2)), aColor.a);  // linear, once a corner
  vWorld = world;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uEye;
out vec4 fragColor;
void main() {
  float fade = 1.0 - smoothstep(0.4, 1.0, length(vCorner));
  if (fade <= 0.0) discard;
  vec3 c = fogged(toneMap(vColor.rgb), length(uEye - vWorld));
  fragColor = toSrgb(c, vColor.a * fade);
}
)";

// The 3D labels' letters, in the world: unlit, in their own colour, fogged like the rest.
const char* const kLabelVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vUv = aUv;
  vColor = vec4(pow(aColor.rgb, vec3(2.2)), aColor.a);  // linear, once a corner
  vWorld = aPosition;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kLabelFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uGlyphs;
uniform vec3 uEye;
out vec4 fragColor;
void main() {
  float a = texture(uGlyphs, vUv).r * vColor.a;
  if (a <= 0.0) discard;
  fragColor = toSrgb(fogged(vColor.rgb, length(uEye - vWorld)), a);
}
)";

}  // namespace dv::engine
