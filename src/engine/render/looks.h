// The shared looks of the game: named materials (content/materials.json) and models
// (content/models/NAME.json of primitives, NAME.glb of meshes). A material's colour may change at run time; every mesh that uses it
// follows, since meshes refer to materials by name.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/running.h"
#include "platform/math.h"

namespace dv::engine {

struct Material {
  Color color{1, 1, 1, 1};     // base colour; alpha below 1 blends (glass)
  Color emissive{0, 0, 0, 1};  // light of its own: lamps
  Color nightGlow{0, 0, 0, 1};  // added to it while the scene's lamps are lit (windows, headlights)
  float roughness = 0.5f;
};

// A band is a box open at its top and bottom: a facade's storey, whose ends sit inside the building.
enum class Shape : std::uint8_t { Box, Cylinder, Sphere, Capsule, Plane, Wedge, RoundedBox, Band };

// The shape content writes as `name` ("box", "roundedBox", ...), or nothing.
std::optional<Shape> shapeNamed(std::string_view name);
const char* shapeName(Shape shape);

struct Vertex {
  Vec3 position;
  Vec3 normal;
};

// A triangle list with outward normals, inside the unit cube [-0.5, 0.5]³ (a part's size scales it).
struct Geometry {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
};

struct ModelPart {
  Shape shape = Shape::Box;
  std::uint32_t mesh = 0;  // a mesh of a model file (Looks::mesh), drawn in place of the shape
  Vec3 size{1, 1, 1};  // metres
  Vec3 position;       // metres, in the model's frame
  Quat rotation;
  std::string material;
};

struct Model {
  std::vector<ModelPart> parts;
};

class Looks : public Running<Looks> {
 public:
  // The looks of the running engine, or null.
  static Looks* current() { return running(); }

  void clear();
  void addMaterial(std::string name, Material m) { materials_[std::move(name)] = m; }
  void addModel(std::string name, Model m) { models_[std::move(name)] = std::move(m); }
  // Keeps a model file's mesh; its id is never given to another mesh in the process, so a
  // renderer's copies of meshes outlive reloads of the looks.
  std::uint32_t addMesh(Geometry g);
  const Geometry* mesh(std::uint32_t id) const;

  const Material* material(std::string_view name) const;
  const Model* model(std::string_view name) const;
  // False when no material has that name.
  bool setColor(std::string_view name, Color c);
  // Counts colour changes, so a renderer can tell that its copies are stale.
  std::uint64_t version() const { return version_; }
  const std::map<std::string, Material, std::less<>>& materials() const { return materials_; }
  const std::map<std::string, Model, std::less<>>& models() const { return models_; }

 private:
  std::map<std::string, Material, std::less<>> materials_;
  std::map<std::string, Model, std::less<>> models_;
  std::map<std::uint32_t, Geometry> meshes_;
  std::uint64_t version_ = 0;
};

}  // namespace dv::engine
