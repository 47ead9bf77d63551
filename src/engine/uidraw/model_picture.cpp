// Pictures of composite models in the UI: an Image whose sprite is "model:NAME" (or
// "model:NAME:YAW", degrees about the vertical) shows the model NAME of content/models, drawn
// from its primitives as flat-shaded triangles from three-quarters above, back to front, fitted
// to the rect. The garage's spoiler and wheel tiles show their parts so.
#include "engine/uidraw/model_picture.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <vector>

#include "engine/render/geometry.h"
#include "engine/render/looks.h"

namespace dv::engine {

namespace {

constexpr float kPitch = 22;                     // degrees the view looks down
constexpr int kDefaultYaw = 35;                  // degrees round from the model's front
constexpr float kMargin = 0.08f;                 // of the rect, each side
constexpr float kAmbient = 0.42f;                // light on a face turned away from the sun
const Vec3 kLight = Vec3{-0.45f, 0.75f, -0.5f};  // towards the light, in the view

struct Triangle {
  std::array<Vec3, 3> at;  // view space: x right, y up, z away
  Color colour;
};

const Geometry& shapeGeometry(Shape shape) {
  static std::map<Shape, Geometry> cache;
  auto it = cache.find(shape);
  if (it == cache.end()) it = cache.emplace(shape, buildGeometry(shape)).first;
  return it->second;
}

Color shaded(Color c, Vec3 normal) {
  Vec3 l = kLight.normalized();
  float lit = kAmbient + (1 - kAmbient) * std::max(0.0f, dot(normal, l));
  return {c.r * lit, c.g * lit, c.b * lit, std::max(c.a, 0.6f)};
}

// Parts drawn back to front: the farther first; of parts at one depth (a wheel's tyre, rim and
// hub) the larger first, as the smaller sit on it.
std::vector<const ModelPart*> partsInOrder(const Model& model, Quat toView) {
  constexpr float kSameDepth = 0.02f;  // metres
  std::vector<const ModelPart*> parts;
  for (const ModelPart& p : model.parts) parts.push_back(&p);
  std::stable_sort(parts.begin(), parts.end(), [&](const ModelPart* a, const ModelPart* b) {
    float da = (toView * a->position).z, db = (toView * b->position).z;
    if (std::fabs(da - db) > kSameDepth) return da > db;
    return a->size.length() > b->size.length();
  });
  return parts;
}

// The faces that look towards the viewer, in view space and in drawing order. Each part is
// convex, so its own front faces never overlap one another.
std::vector<Triangle> facing(const Model& model, const Looks& looks, Quat toView) {
  std::vector<Triangle> out;
  for (const ModelPart* part : partsInOrder(model, toView)) {
    const Material* m = looks.material(part->material);
    Color colour = m ? m->color : Color{0.7f, 0.7f, 0.7f, 1};
    const Geometry& g = shapeGeometry(part->shape);
    for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
      Triangle t;
      Vec3 normal;
      for (std::size_t k = 0; k < 3; ++k) {
        const Vertex& v = g.vertices[g.indices[i + k]];
        Vec3 local{v.position.x * part->size.x, v.position.y * part->size.y,
                   v.position.z * part->size.z};
        t.at[k] = toView * (part->position + part->rotation * local);
        normal = normal + toView * (part->rotation * v.normal);
      }
      normal = normal.normalized();
      if (normal.z > 0) continue;  // turned away
      t.colour = shaded(colour, normal);
      out.push_back(t);
    }
  }
  return out;
}

// "NAME" or "NAME:YAW", YAW whole degrees (the browser's library reads no floats here).
std::pair<std::string_view, float> nameAndYaw(std::string_view text) {
  int yaw = kDefaultYaw;
  std::size_t colon = text.find(':');
  if (colon != std::string_view::npos) {
    std::from_chars(text.data() + colon + 1, text.data() + text.size(), yaw);
    text = text.substr(0, colon);
  }
  return {text, static_cast<float>(yaw)};
}

ImU32 packed(Color c) {
  return ImGui::ColorConvertFloat4ToU32({clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)});
}

}  // namespace

bool drawModelPicture(ImDrawList* d, std::string_view sprite, ImVec2 lo, ImVec2 hi) {
  constexpr std::string_view kPrefix = "model:";
  if (!sprite.starts_with(kPrefix)) return false;
  auto [name, yaw] = nameAndYaw(sprite.substr(kPrefix.size()));
  const Looks* looks = Looks::current();
  const Model* model = looks ? looks->model(name) : nullptr;
  if (!model) return true;
  // The view turns the world by the camera's inverse: round the vertical, then down.
  Quat toView = Quat::euler({kPitch, yaw, 0}).conjugate();
  std::vector<Triangle> tris = facing(*model, *looks, toView);
  if (tris.empty()) return true;
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (const Triangle& t : tris)
    for (const Vec3& p : t.at) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
  float w = hi.x - lo.x, h = hi.y - lo.y;
  float scale = std::min(w * (1 - 2 * kMargin) / std::max(maxX - minX, 1e-4f),
                         h * (1 - 2 * kMargin) / std::max(maxY - minY, 1e-4f));
  ImVec2 centre{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
  auto screen = [&](Vec3 p) {
    return ImVec2{centre.x + (p.x - (minX + maxX) / 2) * scale,
                  centre.y - (p.y - (minY + maxY) / 2) * scale};
  };
  for (const Triangle& t : tris)
    d->AddTriangleFilled(screen(t.at[0]), screen(t.at[1]), screen(t.at[2]), packed(t.colour));
  return true;
}

}  // namespace dv::engine
