#include "engine/render/gather.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <unordered_map>

#include "engine/core/world.h"
#include "engine/render/geometry.h"
#include "engine/render/glow.h"
#include "engine/render/looks.h"
#include "engine/render/particles.h"
#include "engine/render/visual_components.h"
#include "engine/render/visual_system.h"

namespace dv::engine {

namespace {

// Metres of the view the sun's shadows cover: the street round the car, where a shadow shows.
constexpr float kShadowReach = 60;
constexpr float kShadowDepth = 400;      // metres of the sun's view box along its rays
constexpr std::size_t kMaxLights = 8;    // nearest lamps that light surfaces
constexpr Vec3 kFallbackEye{0, 2, -10};  // metres, when no camera draws
// Parts smaller than this (trims, lenses, badges) cast no shadow worth its cost.
constexpr float kSmallestCaster = 0.3f;  // metres, bounding radius
// Parts less than a pixel across their second largest side on the screen (the trims, lenses and
// pillars of far cars) cost vertices and draw next to nothing but flicker.
constexpr float kSmallestPixels = 1;
// Round shapes fewer pixels across than this, or casting a shadow narrower than this, are cut
// coarsely: their facets are smaller than a pixel or a shadow map texel.
constexpr float kCoarseBelowPixels = 16;
constexpr float kCoarseCasterMetres = 1;
// Parts upright and thinner than this across their thinnest side (a facade's piers, a glass
// front's mullions, far poles) cost a box's vertices for a faint line that flickers. Parts lying
// flat (road markings, kerbs) are seen along their length and breadth and stay.
constexpr float kThinnestPixels = 0.5f;
constexpr float kFlatBelowUpright = 0.7f;  // the thin side's upward share of its length
// Farther than this many times its own size, a rounded box is drawn as a plain box.
constexpr float kPlainBeyond = 12;
// Glass is sorted back to front in bands whose far edge is this many times their near edge;
// within a band, pieces of one mesh and material share a draw.
constexpr float kGlassBand = 1.5f;
// A label fades in between these cosines of the view to its face (about 85 and 70 degrees).
constexpr float kLabelFadeFrom = 0.08f;
constexpr float kLabelFadeTo = 0.35f;

struct Plane {
  Vec3 n;
  float d;
};
using Frustum = std::array<Plane, 6>;

// The six planes of a clip matrix, normals pointing in.
Frustum frustumOf(const Mat4& clip) {
  Frustum f;
  auto row = [&](int r) {
    return std::array<float, 4>{clip.at(r, 0), clip.at(r, 1), clip.at(r, 2), clip.at(r, 3)};
  };
  auto w = row(3);
  for (int i = 0; i < 3; ++i) {
    auto r = row(i);
    for (int s = 0; s < 2; ++s) {
      float k = s ? -1.0f : 1.0f;
      Vec3 n{w[0] + k * r[0], w[1] + k * r[1], w[2] + k * r[2]};
      float len = n.length();
      f[static_cast<std::size_t>(i * 2 + s)] = {n / len, (w[3] + k * r[3]) / len};
    }
  }
  return f;
}

bool sphereInside(const Frustum& f, Vec3 c, float radius) {
  for (const Plane& p : f)
    if (dot(p.n, c) + p.d < -radius) return false;
  return true;
}

struct Sphere {
  Vec3 centre;
  float radius = 0;
};

// A sphere round every part of a model, in the model's frame.
Sphere boundOf(const Model& model) {
  constexpr float kFar = 1e30f;
  Vec3 lo{kFar, kFar, kFar}, hi{-kFar, -kFar, -kFar};
  for (const ModelPart& p : model.parts) {
    float r = 0.5f * p.size.length();
    lo = {std::min(lo.x, p.position.x - r), std::min(lo.y, p.position.y - r),
          std::min(lo.z, p.position.z - r)};
    hi = {std::max(hi.x, p.position.x + r), std::max(hi.y, p.position.y + r),
          std::max(hi.z, p.position.z + r)};
  }
  Sphere s{(lo + hi) * 0.5f};
  for (const ModelPart& p : model.parts)
    s.radius = std::max(s.radius, (p.position - s.centre).length() + 0.5f * p.size.length());
  return s;
}

// A flat size (a plane's zero height) keeps a sliver of thickness, so that normals stay finite.
// Scaling the unit shape by the size scales the matrix's first three columns.
Mat4 scaled(Mat4 m, Vec3 s) {
  constexpr float kThinnest = 1e-3f;  // metres
  const float by[3] = {std::max(s.x, kThinnest), std::max(s.y, kThinnest),
                       std::max(s.z, kThinnest)};
  for (std::size_t c = 0; c < 3; ++c)
    for (std::size_t r = 0; r < 3; ++r) m.m[c * 4 + r] *= by[c];
  return m;
}

Vec3 times(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// A mesh's unit shape, or its model's frame, in the world.
Mat4 placed(const Pose& pose, Vec3 size) {
  return scaled(modelMatrix(pose.position, pose.rotation, pose.scale), size);
}

bool round(Shape shape) {
  return shape == Shape::Cylinder || shape == Shape::Sphere || shape == Shape::Capsule;
}

// What every instance of a model shares in a frame: its bound and its parts' matrices.
struct ModelLayout {
  Sphere bound;
  std::vector<Mat4> parts;  // unit shape to model frame
};

ModelLayout layoutOf(const Model& model) {
  ModelLayout layout{boundOf(model), {}};
  for (const ModelPart& p : model.parts)
    layout.parts.push_back(scaled(modelMatrix(p.position, p.rotation, Vec3::one()), p.size));
  return layout;
}

MeshKey keyOf(Shape shape, Vec3 size) {
  MeshKey key{shape, 10};
  if (shape == Shape::Capsule && size.x > 0)
    key.aspectTenths = static_cast<std::uint16_t>(std::clamp(size.y / size.x, 1.0f, 10.0f) * 10);
  return key;
}

// Collects the meshes of the frame into their batches.
class Batcher {
 public:
  Batcher(const Looks& looks, FrameView& frame, RenderStats& stats, const Frustum& view,
          const Frustum* shadow)
      : looks_(looks),
        frame_(frame),
        stats_(stats),
        view_(view),
        shadow_(shadow),
        focal_(frame.focal()) {}

  void add(Shape shape, Vec3 partSize, const Mat4& model, const std::string& material,
           bool castShadows, std::uint32_t mesh = 0) {
    Vec3 c = model.translation();
    auto column = [&](std::size_t c) {
      return Vec3{model.m[c * 4], model.m[c * 4 + 1], model.m[c * 4 + 2]};
    };
    std::array<Vec3, 3> sides{column(0), column(1), column(2)};
    float x = sides[0].lengthSquared(), y = sides[1].lengthSquared(), z = sides[2].lengthSquared();
    float radius = 0.5f * std::sqrt(x + y + z);
    // Most parts of the city are out of sight and out of the sun's view: they leave before
    // anything else is worked out. A plane is a floor or a decal, with nothing under it to
    // shadow; as a caster it would only fill the whole shadow map. Glass casts none either.
    bool mayCast = castShadows && shadow_ && radius >= kSmallestCaster && shape != Shape::Plane &&
                   sphereInside(*shadow_, c, radius);
    bool inView = sphereInside(view_, c, radius);
    if (!mayCast && !inView) {
      ++stats_.meshesCulled;
      return;
    }
    // Across its second largest side: a pole's or a wheel's round, a strip's width.
    float across = std::sqrt(std::max(std::min(x, y), std::min(std::max(x, y), z)));
    float distance = (c - frame_.eye).length();
    float pixelsPerMetre = focal_ / std::max(distance, 1e-3f);
    float pixelsAcross = across * pixelsPerMetre;
    std::size_t thin = x <= y && x <= z ? 0 : y <= z ? 1 : 2;
    float thinnest = std::sqrt(std::min({x, y, z}));
    bool flat = std::fabs(sides[thin].y) >= kFlatBelowUpright * thinnest;
    bool tooThin = !flat && thinnest * pixelsPerMetre < kThinnestPixels;
    if (shape == Shape::RoundedBox && distance > kPlainBeyond * 2 * radius) shape = Shape::Box;
    MeshKey key = keyOf(shape, partSize);
    key.coarse = round(shape) && pixelsAcross < kCoarseBelowPixels;
    float longest = std::sqrt(std::max({x, y, z}));
    if (mesh) key.coarse = longest * pixelsPerMetre < kCoarseModelBelowPixels;
    key.mesh = mesh;
    int m = materialIndex(material);
    bool glass = frame_.materials[static_cast<std::size_t>(m)].color.a < 0.999f;
    if (mayCast && !glass) {
      MeshKey caster = key;
      caster.coarse = round(shape) && across < kCoarseCasterMetres;
      batch(shadowBatches_, frame_.shadowCasters, caster, 0).models.push_back(model);
    }
    if (!inView || pixelsAcross < kSmallestPixels || tooThin) {
      ++stats_.meshesCulled;
      return;
    }
    ++stats_.meshesDrawn;
    if (glass) {
      glass_.push_back({distance, key, m, model});
      return;
    }
    std::size_t at = batchIndex(opaqueBatches_, frame_.opaque, key, m);
    frame_.opaque[at].models.push_back(model);
    opaqueDistances_[at].push_back(distance);
  }

  // Whether anything inside the sphere can show: on the screen, or as a shadow on it. A model
  // that cannot is left out without looking at its parts.
  bool mayShow(Vec3 c, float radius, bool castShadows) const {
    return (sphereInside(view_, c, radius) &&
            2 * radius * focal_ >= kSmallestPixels * (c - frame_.eye).length()) ||
           (castShadows && shadow_ && sphereInside(*shadow_, c, radius));
  }

  // Opaque instances front to back, so that the depth test spares hidden fragments; glass back
  // to front, band by band.
  void finish() {
    std::vector<std::size_t> order;
    for (std::size_t b = 0; b < frame_.opaque.size(); ++b)
      sortByDistance(frame_.opaque[b].models, opaqueDistances_[b], order);
    order.resize(frame_.opaque.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return opaqueDistances_[a][0] < opaqueDistances_[b][0];
    });
    std::vector<Batch> sorted;
    sorted.reserve(order.size());
    for (std::size_t i : order) sorted.push_back(std::move(frame_.opaque[i]));
    frame_.opaque.swap(sorted);
    std::stable_sort(glass_.begin(), glass_.end(),
                     [](const Glass& a, const Glass& b) { return a.distance > b.distance; });
    float bandNear = 0;
    Index band;
    for (const Glass& g : glass_) {
      if (frame_.transparent.empty() || g.distance < bandNear) {
        bandNear = g.distance / kGlassBand;
        band.clear();
      }
      auto [it, fresh] = band.try_emplace(packed(g.key, g.material), frame_.transparent.size());
      if (fresh) frame_.transparent.push_back({g.key, g.material, {}});
      frame_.transparent[it->second].models.push_back(g.model);
    }
  }

 private:
  struct Glass {
    float distance;
    MeshKey key;
    int material;
    Mat4 model;
  };
  // Batches by mesh and material, packed into one number.
  using Index = std::unordered_map<std::uint64_t, std::size_t>;
  // A capsule's aspect stays below 2^8 tenths and a frame's materials below 2^15.
  static std::uint64_t packed(MeshKey key, int material) {
    return static_cast<std::uint64_t>(key.shape) | std::uint64_t{key.aspectTenths} << 8 |
           std::uint64_t{key.coarse} << 16 | static_cast<std::uint64_t>(material) << 17 |
           std::uint64_t{key.mesh} << 32;
  }

  Batch& batch(Index& index, std::vector<Batch>& list, MeshKey key, int material) {
    return list[batchIndex(index, list, key, material)];
  }
  std::size_t batchIndex(Index& index, std::vector<Batch>& list, MeshKey key, int material) {
    auto [it, fresh] = index.try_emplace(packed(key, material), list.size());
    if (fresh) {
      list.push_back({key, material, {}});
      if (&list == &frame_.opaque) opaqueDistances_.emplace_back();
    }
    return it->second;
  }

  // The models in the order of their distances, which are sorted with them; `order` is room.
  // Sorting the distances' places moves a number where sorting the models would move a matrix.
  void sortByDistance(std::vector<Mat4>& models, std::vector<float>& distances,
                      std::vector<std::size_t>& order) {
    order.resize(models.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return distances[a] < distances[b]; });
    spareModels_.resize(models.size());
    spareDistances_.resize(models.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
      spareModels_[i] = models[order[i]];
      spareDistances_[i] = distances[order[i]];
    }
    models.swap(spareModels_);
    distances.swap(spareDistances_);
  }

  // Meshes and model parts name their materials in strings that stay put through the frame:
  // each string is looked up by name once.
  int materialIndex(const std::string& name) {
    auto seen = materialOfString_.find(&name);
    if (seen != materialOfString_.end()) return seen->second;
    return materialOfString_[&name] = materialNamed(name);
  }

  int materialNamed(const std::string& name) {
    auto it = materialIndex_.find(name);
    if (it != materialIndex_.end()) return it->second;
    const Material* m = looks_.material(name);
    Material look = m ? *m : Material{};
    Vec3 emissive{look.emissive.r, look.emissive.g, look.emissive.b};
    if (frame_.lampsLit) emissive += Vec3{look.nightGlow.r, look.nightGlow.g, look.nightGlow.b};
    frame_.materials.push_back({look.color, emissive, look.roughness});
    int index = static_cast<int>(frame_.materials.size() - 1);
    materialIndex_.emplace(name, index);
    return index;
  }

  const Looks& looks_;
  FrameView& frame_;
  RenderStats& stats_;
  const Frustum& view_;
  const Frustum* shadow_;
  float focal_;  // pixels per unit of size at unit distance
  Index opaqueBatches_, shadowBatches_;
  std::map<std::string, int, std::less<>> materialIndex_;
  std::unordered_map<const std::string*, int> materialOfString_;
  std::vector<Glass> glass_;
  std::vector<std::vector<float>> opaqueDistances_;  // by batch of frame_.opaque, by model
  std::vector<Mat4> spareModels_;
  std::vector<float> spareDistances_;
};

void placeCamera(World& world, const VisualSystem& visuals, const ViewOptions& options,
                 FrameView& frame) {
  const CameraComponent* camera = visuals.drawingCamera();
  Vec3 eye = kFallbackEye;
  Quat rotation;
  float fov = CameraComponent::kFieldOfView;
  float nearM = CameraComponent::kNear, farM = CameraComponent::kFar;
  if (camera) {
    const Pose& pose = world.worldPose(camera->owner());
    eye = pose.position;
    rotation = pose.rotation;
    fov = camera->fieldOfView;
    nearM = camera->near;
    farM = camera->far;
  }
  frame.width = options.width;
  frame.height = options.height;
  frame.eye = eye;
  frame.forward = rotation * Vec3::forward();
  frame.right = rotation * Vec3::right();
  frame.up = rotation * Vec3::up();
  float aspect = static_cast<float>(options.width) / static_cast<float>(options.height);
  frame.tanHalfFov = tanHalfView(fov, aspect);
  frame.view = glView(eye, rotation);
  frame.projection =
      glPerspective(2 * std::atan(frame.tanHalfFov) / kDegToRad, aspect, nearM, farM);
}

void environment(const VisualSystem& visuals, FrameView& frame) {
  const EnvironmentComponent* env = visuals.environment();
  if (!env) return;
  frame.sky = env->sky;
  frame.ambient = {env->ambient.r, env->ambient.g, env->ambient.b};
  frame.fog = env->fog;
  frame.fogColor = env->fogColor;
  frame.fogStart = env->fogStart;
  frame.fogEnd = env->fogEnd;
  frame.lampsLit = env->lampsLit;
}

// The sun's view box, centred ahead of the camera and moved in whole texels so that shadows
// stay still while the camera moves.
Mat4 sunViewProjection(const FrameView& frame, int texels) {
  Quat toSun = lookRotation(frame.sunDirection,
                            std::fabs(frame.sunDirection.y) > 0.99f ? Vec3::forward() : Vec3::up());
  Vec3 centre = frame.eye + frame.forward * (kShadowReach * 0.4f);
  Quat inv = toSun.conjugate();
  Vec3 local = inv * centre;
  float texel = 2 * kShadowReach * 0.6f / static_cast<float>(texels);
  local.x = std::floor(local.x / texel) * texel;
  local.y = std::floor(local.y / texel) * texel;
  centre = toSun * local;
  Mat4 view = glView(centre - frame.sunDirection * (kShadowDepth / 2), toSun);
  float half = kShadowReach * 0.6f;
  return glOrthographic(half, half, 0, kShadowDepth) * view;
}

// What the active objects show, found in one walk over the scene.
struct Shown {
  std::vector<std::pair<SceneObject, const MeshComponent*>> meshes;
  std::vector<std::pair<SceneObject, const LightComponent*>> lights;
  std::vector<std::pair<SceneObject, const Label3DComponent*>> labels;
};

// Depth first in document order; an inactive object's subtree is left unvisited, as nothing
// below it is active.
Shown shownBy(World& world) {
  Shown shown;
  std::vector<std::uint32_t> stack(world.roots().rbegin(), world.roots().rend());
  while (!stack.empty()) {
    std::uint32_t i = stack.back();
    stack.pop_back();
    const ObjectRecord* r = world.recordAt(i);
    if (!r || !r->activeInHierarchy) continue;
    SceneObject o = world.handleOf(i);
    for (const auto& c : r->components) switch (c->kind()) {
        case ComponentKind::Mesh:
          shown.meshes.emplace_back(o, static_cast<const MeshComponent*>(c.get()));
          break;
        case ComponentKind::Light:
          shown.lights.emplace_back(o, static_cast<const LightComponent*>(c.get()));
          break;
        case ComponentKind::Label3D:
          shown.labels.emplace_back(o, static_cast<const Label3DComponent*>(c.get()));
          break;
        default:
          break;
      }
    stack.insert(stack.end(), r->children.rbegin(), r->children.rend());
  }
  return shown;
}

void lights(World& world, const Shown& shown, const ViewOptions& options, FrameView& frame) {
  std::vector<SceneObject> lit;  // an object's first light shines
  for (auto [o, l] : shown.lights) {
    if (!lit.empty() && lit.back() == o) continue;
    lit.push_back(o);
    if (!l->enabled || (l->night && !frame.lampsLit)) continue;
    const Pose& pose = world.worldPose(o);
    Vec3 colour = Vec3{l->color.r, l->color.g, l->color.b} * l->intensity;
    if (l->lightKind == LightComponent::kSun) {
      if (frame.sun) continue;  // the first sun shines
      frame.sun = true;
      frame.sunDirection = (pose.rotation * Vec3::forward()).normalized();
      frame.sunColor = colour;
      frame.shadows = l->shadows && options.shadows;
      continue;
    }
    frame.lights.push_back({pose.position, colour, l->range});
  }
  std::sort(
      frame.lights.begin(), frame.lights.end(), [&](const PointLight& a, const PointLight& b) {
        return (a.position - frame.eye).lengthSquared() < (b.position - frame.eye).lengthSquared();
      });
  if (frame.lights.size() > kMaxLights) frame.lights.resize(kMaxLights);
}

void meshes(World& world, const Shown& shown, const Looks& looks, FrameView& frame,
            RenderStats& stats) {
  Frustum view = frustumOf(frame.projection * frame.view);
  Frustum shadow = frustumOf(frame.shadowViewProjection);
  Batcher batcher(looks, frame, stats, view, frame.shadows ? &shadow : nullptr);
  std::map<const Model*, ModelLayout> layouts;
  for (auto [o, mesh] : shown.meshes) {
    if (!mesh->visible) continue;
    const Pose& pose = world.worldPose(o);
    // The unit shape's or the model's frame is stretched by the pose's scale and the mesh's size.
    Vec3 stretch = times(pose.scale, mesh->size);
    if (auto shape = shapeNamed(mesh->shape)) {
      if (!batcher.mayShow(pose.position, 0.5f * stretch.length(), mesh->castShadows)) {
        ++stats.meshesCulled;
        continue;
      }
      batcher.add(*shape, mesh->size, placed(pose, mesh->size), mesh->material, mesh->castShadows);
      continue;
    }
    const Model* model = looks.model(mesh->model);
    if (!model) continue;
    auto layout = layouts.find(model);
    if (layout == layouts.end()) layout = layouts.emplace(model, layoutOf(*model)).first;
    const Sphere& b = layout->second.bound;
    float reach = std::max({std::fabs(stretch.x), std::fabs(stretch.y), std::fabs(stretch.z)});
    if (!batcher.mayShow(pose.position + pose.rotation * times(stretch, b.centre), b.radius * reach,
                         mesh->castShadows)) {
      stats.meshesCulled += static_cast<int>(model->parts.size());
      continue;
    }
    Mat4 base = placed(pose, mesh->size);
    for (std::size_t i = 0; i < model->parts.size(); ++i) {
      const ModelPart& part = model->parts[i];
      batcher.add(part.shape, part.size, base * layout->second.parts[i], part.material,
                  mesh->castShadows, part.mesh);
    }
  }
  batcher.finish();
}

// A label reads from its front (the side its +z looks away from) and fades out as the view
// grazes it, so a plate seen edge-on or from behind leaves no letters in the air.
float facingFade(Vec3 towardsEye, Vec3 normal) {
  float facing = dot(towardsEye.normalized(), normal);
  float t = clamp01((facing - kLabelFadeFrom) / (kLabelFadeTo - kLabelFadeFrom));
  return t * t * (3 - 2 * t);
}

void labels(World& world, const Shown& shown, FrameView& frame) {
  Frustum view = frustumOf(frame.projection * frame.view);
  std::vector<SceneObject> labelled;  // an object's first label shows
  for (auto [o, l] : shown.labels) {
    if (!labelled.empty() && labelled.back() == o) continue;
    labelled.push_back(o);
    if (l->text.empty()) continue;
    const Pose& pose = world.worldPose(o);
    Vec3 front = -(pose.rotation * Vec3::forward());
    float fade = facingFade(frame.eye - pose.position, front);
    // The text's bytes bound its letters, each narrower than a line is high.
    float reach = l->size * (static_cast<float>(l->text.size()) + 1);
    if (fade <= 0 || !sphereInside(view, pose.position, reach)) continue;
    Color colour = l->color;
    colour.a *= fade;
    frame.labels.push_back({pose.position, pose.rotation * Vec3::right() * l->size,
                            pose.rotation * Vec3::up() * l->size, colour, l->text});
  }
}

}  // namespace

FrameView gatherFrame(World& world, const Looks& looks, const VisualSystem& visuals,
                      const ViewOptions& options, RenderStats& stats) {
  stats = {};
  FrameView frame;
  frame.looks = &looks;
  placeCamera(world, visuals, options, frame);
  environment(visuals, frame);
  Shown shown = shownBy(world);
  lights(world, shown, options, frame);
  if (frame.shadows) frame.shadowViewProjection = sunViewProjection(frame, options.shadowTexels);
  meshes(world, shown, looks, frame, stats);
  emitParticles(world, visuals, frame);
  if (options.glow) gatherHalos(frame);
  labels(world, shown, frame);
  return frame;
}

// The field of view is vertical down to the reference canvas's shape; a narrower screen (4:3)
// sees more above and below instead of less at the sides, as the UI keeps the canvas's width,
// so what the driving screen leaves clear stays clear.
float tanHalfView(float fieldOfView, float aspect) {
  constexpr float kWidest = 16.0f / 9.0f;  // the reference canvas, 2560 x 1440
  return std::tan(fieldOfView * kDegToRad * 0.5f) * std::max(1.0f, kWidest / aspect);
}

}  // namespace dv::engine
