/*
 * Keeps materials and models in maps keyed by name, answers lookups with pointers into those maps
 * or null, and raises a version on changes that make a renderer's copies stale.
 */
#include "engine/render/looks.h"

#include <array>
#include <utility>

namespace dv::engine {

namespace {
// Rows must stay in the order of the Shape enum, because shapeName uses the enum's value as an
// index.
constexpr std::array<std::pair<Shape, const char*>, 7> kShapes{{
    {Shape::Box, "box"},
    {Shape::Cylinder, "cylinder"},
    {Shape::Sphere, "sphere"},
    {Shape::Capsule, "capsule"},
    {Shape::Plane, "plane"},
    {Shape::Wedge, "wedge"},
    {Shape::RoundedBox, "roundedBox"},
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
  // Raised, not reset to 0, so a renderer holding an older number still sees a difference.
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

bool Looks::setColor(std::string_view name, Color c) {
  auto it = materials_.find(name);
  if (it == materials_.end()) return false;
  it->second.color = c;
  ++version_;
  return true;
}

}  // namespace dv::engine
