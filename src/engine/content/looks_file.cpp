#include "engine/content/looks_file.h"

#include <algorithm>
#include <vector>

#include "engine/content/json_file.h"
#include "engine/content/values.h"

namespace dv::engine::loader {

namespace {

constexpr const char* kMaterialsFile = "materials.json";

Material readMaterial(const Json& j, const Place& at, const std::string& field) {
  requireObject(j, at, field,
                "material {\"color\", \"emissive\", \"nightGlow\", \"roughness\"}");
  onlyKeys(j, {"color", "emissive", "nightGlow", "roughness"}, at, field);
  Material m;
  if (const Json* c = member(j, "color")) m.color = readColor(*c, at, field + ".color");
  if (const Json* e = member(j, "emissive")) m.emissive = readColor(*e, at, field + ".emissive");
  if (const Json* n = member(j, "nightGlow"))
    m.nightGlow = readColor(*n, at, field + ".nightGlow");
  if (const Json* r = member(j, "roughness")) m.roughness = readFloat(*r, at, field + ".roughness");
  return m;
}

void readMaterials(const std::filesystem::path& dir, Looks& looks) {
  if (!std::filesystem::exists(dir / kMaterialsFile)) return;
  const Place at{kMaterialsFile, ""};
  JsonDoc doc = readJsonFile(dir, kMaterialsFile, at, "");
  requireObject(doc.root(), at, "", "object of material name -> material");
  for (const auto& [name, j] : doc.root().members()) {
    std::string key(name);
    looks.addMaterial(key, readMaterial(j, at, key));
  }
}

ModelPart readPart(const Json& j, const Place& at, const std::string& field, const Looks& looks) {
  requireObject(j, at, field,
                "part {\"shape\", \"size\", \"position\", \"rotation\", \"material\"}");
  onlyKeys(j, {"shape", "size", "position", "rotation", "material"}, at, field);
  ModelPart part;
  std::string shape = readString(required(j, "shape", at, field + ".shape"), at, field + ".shape");
  auto known = shapeNamed(shape);
  if (!known) fail(at, field + ".shape", "no shape is called '" + shape + "'");
  part.shape = *known;
  if (const Json* s = member(j, "size")) part.size = readVec3(*s, at, field + ".size");
  if (const Json* p = member(j, "position")) part.position = readVec3(*p, at, field + ".position");
  if (const Json* r = member(j, "rotation"))
    part.rotation = Quat::euler(readVec3(*r, at, field + ".rotation"));
  part.material =
      readString(required(j, "material", at, field + ".material"), at, field + ".material");
  if (!looks.material(part.material))
    fail(at, field + ".material", "no material is called '" + part.material + "'");
  return part;
}

Model readModel(const std::filesystem::path& dir, const std::string& file, const Looks& looks) {
  const Place at{file, ""};
  JsonDoc doc = readJsonFile(dir, file, at, "");
  const Json& j = doc.root();
  requireObject(j, at, "", "model {\"parts\": [...]}");
  onlyKeys(j, {"parts"}, at, "");
  const Json& parts = required(j, "parts", at, "parts");
  requireArray(parts, at, "parts", "list of parts");
  Model model;
  for (std::size_t i = 0; i < parts.size(); ++i)
    model.parts.push_back(readPart(parts[i], at, indexed("parts", i), looks));
  return model;
}

void readModels(const std::filesystem::path& dir, Looks& looks) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "models", ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path().filename());
  std::sort(files.begin(), files.end());  // the first fault found is the same on every machine
  for (const auto& f : files)
    looks.addModel(f.stem().string(), readModel(dir, "models/" + f.string(), looks));
}

}  // namespace

void readLooks(const std::filesystem::path& dir, Looks& looks) {
  looks.clear();
  readMaterials(dir, looks);
  readModels(dir, looks);
}

}  // namespace dv::engine::loader
