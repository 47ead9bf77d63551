// What one frame shows, gathered from the scene for a renderer backend: the camera, the sun,
// sky and fog, the materials, and the meshes already culled, batched and sorted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/geometry.h"
#include "engine/render/label_text.h"
#include "engine/render/matrix.h"
#include "platform/math.h"

namespace dv::engine {

// A mesh the backend keeps on the GPU: a shape, for a capsule its aspect (in tenths); or a model
// file's mesh (Looks::mesh), when `mesh` is not 0; and whether it is cut coarsely (a few pixels
// across on the screen).
struct MeshKey {
  Shape shape = Shape::Box;
  std::uint16_t aspectTenths = 10;
  bool coarse = false;
  std::uint32_t mesh = 0;
  constexpr bool operator==(const MeshKey&) const = default;
  constexpr auto operator<=>(const MeshKey&) const = default;
};

struct MaterialLook {
  Color color;    // linear; alpha below 1 blends
  Vec3 emissive;  // linear, added to the lit colour
  float roughness = 0.5f;
};

// Instances of one mesh in one material, drawn with one call.
struct Batch {
  MeshKey mesh;
  int material = 0;  // index into FrameView::materials
  std::vector<Mat4> models;
};

struct PointLight {
  Vec3 position;
  Vec3 color;        // times intensity
  float range = 10;  // metres
};

struct Particle {
  Vec3 position;
  float size = 0.5f;  // metres across
  Color color;
};

struct FrameView {
  const Looks* looks = nullptr;    // the model files' meshes
  int width = 1280, height = 720;  // pixels of the target
  Mat4 view, projection;           // OpenGL's eye and clip (engine/render/matrix.h)
  Vec3 eye;
  // The camera's axes in the world frame and its lens, for the sky's directions.
  Vec3 forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
  float tanHalfFov = 0.577f;
  // Pixels a metre of size spans at a metre's distance.
  float focal() const { return static_cast<float>(height) / (2 * tanHalfFov); }
  Color sky{0.55f, 0.7f, 0.9f, 1};
  Vec3 ambient{0.35f, 0.38f, 0.45f};
  bool fog = false;
  Color fogColor{0.7f, 0.75f, 0.8f, 1};
  float fogStart = 80, fogEnd = 600;  // metres
  bool lampsLit = false;              // night: materials glow as at night, night lights shine
  bool sun = false;
  Vec3 sunDirection{0, -1, 0};  // the way the light travels, world frame
  Vec3 sunColor{1, 1, 1};       // times intensity
  bool shadows = false;
  Mat4 shadowViewProjection;  // the sun's clip space covering the view
  std::vector<PointLight> lights;
  std::vector<MaterialLook> materials;
  std::vector<Batch> opaque;         // one draw each
  std::vector<Batch> shadowCasters;  // for the shadow map, one draw each
  std::vector<Batch> transparent;    // back to front; neighbours sharing mesh and material merged
  std::vector<Particle> particles;   // one draw for all
  std::vector<Particle> halos;       // the lamps' glow, one draw for all (linear colour, strength)
  std::vector<WorldLabel> labels;    // depth-tested text, after the particles
};

// What the last frame cost: draw calls by pass, meshes kept and culled.
struct RenderStats {
  int drawCalls = 0;
  int shadowDrawCalls = 0;
  int meshesDrawn = 0;
  int meshesCulled = 0;
};

}  // namespace dv::engine
