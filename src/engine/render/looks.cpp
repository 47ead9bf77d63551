/*
 * Holds the named materials and models and the meshes kept by id, and translates shapes to and
 * from their content names. Lookups return pointers into the maps, valid until clear() empties
 * them. Clearing and recolouring both raise the version that tells a renderer its copies are
 * stale.
 */
#include "engine/render/looks.h"

#include <array>
#include <atomic>
#include <utility>

namespace dv::engine {

namespace {
// Must stay in the enum's order, because shapeName() indexes it by the enum's value.
constexpr std::array<std::pair<Shape, const char*>, 8> kShapes{{
    {Shape::Box, "box"},
    {Shape::Cylinder, "cylinder"},
    {Shape::Sphere, "sphere"},
    {Shape::Capsule, "capsule"},
    {Shape::Plane, "plane"},
    {Shape::Wedge, "wedge"},
    {Shape::RoundedBox, "roundedBox"},
    {Shape::Band, "band"},
}};
}  // namespace

std::optional<Shape> shapeNamed(std::string_view name) {
  for (const auto& [shape, n] : kShapes)
    if (name == n) return shape;
  return std::nullopt;
}

const char* shapeName(Shape shape) { return kShapes[static_cast<std::size_t>(shape)].second; }

void Looks::clear() {
  materials_.clear();
  models_.clear();
  meshes_.clear();
  ++version_;
}

const Material* Looks::material(std::string_view name) const {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : &it->second;
}

const Model* Looks::model(std::string_view name) const {
  auto it = models_.find(name);
  return it == models_.end() ? nullptr : &it->second;
}

std::uint32_t Looks::addMesh(Geometry g) {
  // Shared by all Looks and untouched by clear(). The first id is 1, so a ModelPart's default mesh
  // of 0 never matches one.
  static std::atomic<std::uint32_t> lastId{0};
  std::uint32_t id = ++lastId;
  meshes_.emplace(id, std::move(g));
  return id;
}

const Geometry* Looks::mesh(std::uint32_t id) const {
  auto it = meshes_.find(id);
  return it == meshes_.end() ? nullptr : &it->second;
}

bool Looks::setColor(std::string_view name, Color c) {
  auto it = materials_.find(name);
  if (it == materials_.end()) return false;
  it->second.color = c;
  ++version_;
  return true;
}

}  // namespace dv::engine
