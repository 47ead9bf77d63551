/*
 * Fills a Looks from the content folder in three passes: materials, then .glb models, then .json
 * models. Material and model names are looked up in the Looks built so far, so a file can rely
 * only on what was added before it. A .json model is either a list of shapes or a copy of a loaded
 * model with materials swapped. Entries are added as they are read, so a failure part way leaves
 * the earlier ones in place.
 */
#include "engine/content/looks_file.h"

#include <algorithm>
#include <vector>

#include "engine/content/glb_model.h"
#include "engine/content/json_file.h"
#include "engine/content/values.h"

namespace dv::engine::loader {

namespace {

constexpr const char* kMaterialsFile = "materials.json";

// Members left out keep the defaults of Material, so an empty object is a valid material. The
// material's own name is passed as `field`, so a fault names the material it is in.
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
  // Checked first because readJsonFile reports a missing file as a fault.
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
  // The part keeps only the name, so it is checked while the file and field can still be reported.
  if (!looks.material(part.material))
    fail(at, field + ".material", "no material is called '" + part.material + "'");
  return part;
}

// A variant of a model file in other materials: {"model": "traffic_sedan", "materials":
// {"CarPaint": "CarRed"}} shares the file's meshes, so only its paint costs a draw of its own.
Model readVariant(const Json& j, const Place& at, const Looks& looks) {
  onlyKeys(j, {"model", "materials"}, at, "");
  std::string base = readString(required(j, "model", at, "model"), at, "model");
  const Model* from = looks.model(base);
  // The mesh test keeps a list-of-parts model from serving as a base, since readPart sets no mesh.
  // The empty test must come before parts[0].
  if (!from || from->parts.empty() || !from->parts[0].mesh)
    fail(at, "model", "no model file is called '" + base + "' (content/models/" + base + ".glb)");
  // A copy, so repainting its parts leaves the base model as it was.
  Model model = *from;
  if (const Json* m = member(j, "materials")) {
    requireObject(*m, at, "materials", "object of material -> material");
    for (const auto& [name, to] : m->members()) {
      std::string key(name), field = joinField("materials", key);
      std::string target = readString(to, at, field);
      if (!looks.material(target)) fail(at, field, "no material is called '" + target + "'");
      // One entry repaints every part in that material, hence no break after a match. A key that
      // matches no part is a fault, so a misspelled name does not pass unnoticed.
      bool used = false;
      for (ModelPart& p : model.parts)
        if (p.material == key) {
          p.material = target;
          used = true;
        }
      if (!used) fail(at, field, "the model '" + base + "' has no part in '" + key + "'");
    }
  }
  return model;
}

Model readModel(const std::filesystem::path& dir, const std::string& file, const Looks& looks) {
  const Place at{file, ""};
  JsonDoc doc = readJsonFile(dir, file, at, "");
  const Json& j = doc.root();
  requireObject(j, at, "", "model {\"parts\": [...]} or {\"model\": ..., \"materials\": {...}}");
  // The "model" member alone decides the form: a file with both "model" and "parts" goes to
  // readVariant, whose onlyKeys refuses "parts".
  if (member(j, "model")) return readVariant(j, at, looks);
  onlyKeys(j, {"parts"}, at, "");
  const Json& parts = required(j, "parts", at, "parts");
  requireArray(parts, at, "parts", "list of parts");
  Model model;
  for (std::size_t i = 0; i < parts.size(); ++i)
    model.parts.push_back(readPart(parts[i], at, indexed("parts", i), looks));
  return model;
}

std::vector<std::filesystem::path> filesEnding(const std::filesystem::path& dir, const char* ext) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // With the error code, a missing folder gives an empty range instead of an exception. Subfolders
  // are not entered.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().extension() == ext) files.push_back(entry.path().filename());
  std::sort(files.begin(), files.end());  // the first fault found is the same on every machine
  return files;
}

// Model files first, so that a JSON file may be a variant of one.
void readModels(const std::filesystem::path& dir, Looks& looks) {
  for (const auto& f : filesEnding(dir / "models", ".glb"))
    looks.addModel(f.stem().string(), readGlbModel(dir, "models/" + f.string(), looks));
  for (const auto& f : filesEnding(dir / "models", ".json")) {
    std::string file = "models/" + f.string();
    // Both kinds share one set of names, the file name without its extension, and the .glb models
    // are already in by now.
    if (looks.model(f.stem().string()))
      fail({file, ""}, "", "a model file is called '" + f.stem().string() + "' too (.glb)");
    looks.addModel(f.stem().string(), readModel(dir, file, looks));
  }
}

}  // namespace

void readLooks(const std::filesystem::path& dir, Looks& looks) {
  // Without this, a second load into the same Looks would find the .json models' names still taken
  // and refuse them as clashes.
  looks.clear();
  readMaterials(dir, looks);
  readModels(dir, looks);
}

}  // namespace dv::engine::loader
