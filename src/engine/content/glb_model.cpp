/*
 * Reads a binary glTF file into a Model with one part per material. The bytes are parsed in
 * memory, with callbacks that refuse outside files and images. Reader then walks the scene's
 * nodes, carrying each mesh's vertices into the model's frame and gathering them under their
 * material's name, with every index and accessor checked before it is used. Last, partOf scales
 * each gathered mesh to a unit cube and registers it with the looks. Any fault throws through
 * fail, naming the field at fault.
 */
#include "engine/content/glb_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include "engine/content/failure.h"
#include "engine/content/json_file.h"
#include "engine/content/tinygltf.h"

namespace dv::engine::loader {

namespace {

// Bounds a model file cannot pass, so that no file makes the loader allocate without limit
// (primitives may share one large accessor).
constexpr std::size_t kMaxVertices = 1'000'000;
constexpr std::size_t kMaxIndices = 3'000'000;
// Also ends the walk if a node names one of its ancestors as a child.
constexpr int kMaxNodeDepth = 64;
// Nodes that share children are placed once per parent; without a bound, a few dozen nodes each
// naming the next twice would be walked for ever.
constexpr std::size_t kMaxPlacedNodes = 100'000;
// A flat mesh (a decal, a plate) keeps this much thickness, as flat primitives do.
constexpr double kThinnest = 1e-3;  // metres

constexpr int kTriangles = 4;  // glTF's primitive mode

using Matrix = std::array<double, 16>;  // column-major, as glTF writes it
constexpr Matrix kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Gives a times b, so the result applies b first and then a; node relies on this when it passes
// the parent as a.
Matrix multiply(const Matrix& a, const Matrix& b) {
  Matrix r{};
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row)
      for (int k = 0; k < 4; ++k) r[c * 4 + row] += a[k * 4 + row] * b[c * 4 + k];
  return r;
}

Matrix localMatrix(const tinygltf::Node& node) {
  // A node gives either a whole matrix or separate translation, rotation and scale. The parts left
  // out keep their identity values, and the quaternion is stored x, y, z, w.
  if (node.matrix.size() == 16) {
    Matrix m;
    std::copy(node.matrix.begin(), node.matrix.end(), m.begin());
    return m;
  }
  std::array<double, 3> t{0, 0, 0}, s{1, 1, 1};
  std::array<double, 4> q{0, 0, 0, 1};
  if (node.translation.size() == 3) std::copy(node.translation.begin(), node.translation.end(), t.begin());
  if (node.scale.size() == 3) std::copy(node.scale.begin(), node.scale.end(), s.begin());
  if (node.rotation.size() == 4) std::copy(node.rotation.begin(), node.rotation.end(), q.begin());
  auto [x, y, z, w] = q;
  Matrix m{1 - 2 * (y * y + z * z), 2 * (x * y + z * w),     2 * (x * z - y * w),     0,
           2 * (x * y - z * w),     1 - 2 * (x * x + z * z), 2 * (y * z + x * w),     0,
           2 * (x * z + y * w),     2 * (y * z - x * w),     1 - 2 * (x * x + y * y), 0,
           t[0],                    t[1],                    t[2],                    1};
  // Scaling the columns of the rotation makes the scale act first, then the rotation, then the
  // translation, as glTF orders them.
  for (int c = 0; c < 3; ++c)
    for (int row = 0; row < 3; ++row) m[c * 4 + row] *= s[static_cast<std::size_t>(c)];
  return m;
}

// The matrix that carries normals: the cofactors of the upper 3 x 3, with the determinant's sign.
std::array<double, 9> normalMatrix(const Matrix& m) {
  auto a = [&](int row, int c) { return m[c * 4 + row]; };
  std::array<double, 9> n{};  // column-major
  for (int row = 0; row < 3; ++row)
    for (int c = 0; c < 3; ++c) {
      // Taking the next two rows and columns cyclically gives each cofactor its sign without a
      // separate factor. Nothing is divided, so a flattening scale is no special case. With scale
      // (2, 1, 1) the cofactors are (1, 2, 2), and the normal (1, 1, 0) turns to (1, 2, 0), still
      // square to the stretched surface.
      int r1 = (row + 1) % 3, r2 = (row + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
      n[c * 3 + row] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
    }
  double det = a(0, 0) * n[0] + a(0, 1) * n[3] + a(0, 2) * n[6];
  // A mirroring matrix has a negative determinant, and its cofactors would turn the normals
  // inward. For scale (-1, 1, 1) they are (1, -1, -1), negated to (-1, 1, 1).
  if (det < 0)
    for (double& v : n) v = -v;
  return n;
}

// The triangles of one material, in the model's frame.
struct Gathered {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
};

// Walks one parsed file and collects its triangles. It holds references to the file name, the glTF
// model and the looks, so these must outlive it. The counters run over the whole file, and gather
// moves the result out, so a Reader serves for one call.
class Reader {
 public:
  Reader(const std::string& file, const tinygltf::Model& gltf, const Looks& looks)
      : at_{file, ""}, gltf_(gltf), looks_(looks) {}

  std::map<std::string, Gathered> gather() {
    if (gltf_.scenes.empty()) fail(at_, "scenes", "a model file needs a scene");
    // The default scene is negative when the file names none; the first scene is then used.
    std::size_t scene = gltf_.defaultScene >= 0 ? static_cast<std::size_t>(gltf_.defaultScene) : 0;
    if (scene >= gltf_.scenes.size()) fail(at_, "scene", "no such scene");
    const auto& roots = gltf_.scenes[scene].nodes;
    for (std::size_t i = 0; i < roots.size(); ++i)
      node(roots[i], kIdentity, 0, indexed(indexed("scenes", scene) + ".nodes", i));
    if (byMaterial_.empty()) fail(at_, "meshes", "the model has no triangles");
    return std::move(byMaterial_);
  }

 private:
  void node(int index, const Matrix& parent, int depth, const std::string& field) {
    if (index < 0 || static_cast<std::size_t>(index) >= gltf_.nodes.size())
      fail(at_, field, "no node " + std::to_string(index));
    if (depth > kMaxNodeDepth)
      fail(at_, field, "nodes nested deeper than " + std::to_string(kMaxNodeDepth));
    // Counts placements, not distinct nodes, so a node reached through two parents counts twice.
    if (++placed_ > kMaxPlacedNodes)
      fail(at_, field, "more than " + std::to_string(kMaxPlacedNodes) + " nodes placed");
    const tinygltf::Node& n = gltf_.nodes[static_cast<std::size_t>(index)];
    std::string here = indexed("nodes", static_cast<std::size_t>(index));
    Matrix world = multiply(parent, localMatrix(n));
    // A negative mesh index means the node only carries a transform, which is why mesh itself
    // checks just the upper end.
    if (n.mesh >= 0) mesh(n.mesh, world, here + ".mesh");
    for (std::size_t i = 0; i < n.children.size(); ++i)
      node(n.children[i], world, depth + 1, indexed(here + ".children", i));
  }

  void mesh(int index, const Matrix& world, const std::string& field) {
    if (static_cast<std::size_t>(index) >= gltf_.meshes.size())
      fail(at_, field, "no mesh " + std::to_string(index));
    std::string here = indexed("meshes", static_cast<std::size_t>(index));
    const auto& primitives = gltf_.meshes[static_cast<std::size_t>(index)].primitives;
    for (std::size_t i = 0; i < primitives.size(); ++i)
      primitive(primitives[i], world, indexed(here + ".primitives", i));
  }

  void primitive(const tinygltf::Primitive& p, const Matrix& world, const std::string& field) {
    // A mode of -1 means none was given, and glTF's default is triangles.
    if (p.mode != kTriangles && p.mode != -1)
      fail(at_, field + ".mode", "a model's meshes are triangle lists");
    Gathered& into = byMaterial_[materialOf(p, field + ".material")];
    // Taken before place appends this primitive's vertices. Indices in the file start at 0 for
    // each primitive, so with 100 vertices already gathered, index 2 becomes 102.
    auto base = static_cast<std::uint32_t>(into.vertices.size());
    std::vector<std::array<float, 3>> positions = vectors(p, "POSITION", field);
    std::vector<std::array<float, 3>> normals = vectors(p, "NORMAL", field);
    if (normals.size() != positions.size())
      fail(at_, field + ".attributes.NORMAL", "needs one normal per position");
    place(positions, normals, world, into);
    std::vector<std::uint32_t> indices = indicesOf(p, positions.size(), field);
    total(indices_ += indices.size(), kMaxIndices, field, "indices");
    // An indexed list has been checked to hold whole triangles. In one without indices, one or two
    // corners left over at the end are not used.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
      triangle(into, base + indices[t], base + indices[t + 1], base + indices[t + 2]);
  }

  // The engine's frame mirrors glTF's along x: glTF's +x is a model's left, the engine's its right.
  void place(const std::vector<std::array<float, 3>>& positions,
             const std::vector<std::array<float, 3>>& normals, const Matrix& world, Gathered& into) {
    std::array<double, 9> nm = normalMatrix(world);
    for (std::size_t i = 0; i < positions.size(); ++i) {
      const auto& p = positions[i];
      const auto& n = normals[i];
      double wp[3], wn[3];
      for (int r = 0; r < 3; ++r) {
        // World is column-major: entries 0, 4 and 8 make up the first row, and 12 to 14 are the
        // translation. Normals take no translation.
        wp[r] = world[r] * p[0] + world[4 + r] * p[1] + world[8 + r] * p[2] + world[12 + r];
        wn[r] = nm[r] * n[0] + nm[3 + r] * n[1] + nm[6 + r] * n[2];
      }
      // Negating x turns glTF's frame into the engine's. This reverses the sense in which
      // triangles wind, which triangle settles afterwards from the normals, so the vertices must
      // be placed before it runs.
      into.vertices.push_back({{static_cast<float>(-wp[0]), static_cast<float>(wp[1]),
                                static_cast<float>(wp[2])},
                               Vec3{static_cast<float>(-wn[0]), static_cast<float>(wn[1]),
                                    static_cast<float>(wn[2])}
                                   .normalized()});
    }
  }

  // Wound as the primitive shapes are: the face's normal agrees with its corners' normals.
  static void triangle(Gathered& g, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vertex &va = g.vertices[a], &vb = g.vertices[b], &vc = g.vertices[c];
    Vec3 face = cross(vb.position - va.position, vc.position - va.position);
    // A negative dot product means the face looks away from its corners' normals, and swapping two
    // corners turns it round. This covers both the mirrored x axis and nodes with a mirroring
    // scale.
    if (dot(face, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
    g.indices.insert(g.indices.end(), {a, b, c});
  }

  std::string materialOf(const tinygltf::Primitive& p, const std::string& field) {
    if (p.material < 0 || static_cast<std::size_t>(p.material) >= gltf_.materials.size())
      fail(at_, field, "each mesh needs a material named as in materials.json");
    const std::string& name = gltf_.materials[static_cast<std::size_t>(p.material)].name;
    // Materials are matched by name alone: the model's own material settings are not read.
    if (!looks_.material(name))
      fail(at_, field, "no material is called '" + name + "' in materials.json");
    return name;
  }

  // The accessor's bytes, checked to lie inside its buffer: where element i starts, and the stride.
  struct Span {
    const unsigned char* data;
    std::size_t stride;
    std::size_t count;
  };
  Span span(int index, int componentType, int type, std::size_t elementBytes,
            const std::string& field) {
    if (index < 0 || static_cast<std::size_t>(index) >= gltf_.accessors.size())
      fail(at_, field, "no accessor " + std::to_string(index));
    const tinygltf::Accessor& a = gltf_.accessors[static_cast<std::size_t>(index)];
    if (a.sparse.isSparse) fail(at_, field, "sparse accessors are not read");
    // A negative component type means the caller has checked it already, as indicesOf does.
    if (a.type != type || (componentType >= 0 && a.componentType != componentType))
      fail(at_, field, "accessor of the wrong type");
    if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= gltf_.bufferViews.size())
      fail(at_, field, "accessor without data");
    const tinygltf::BufferView& v = gltf_.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (v.buffer < 0 || static_cast<std::size_t>(v.buffer) >= gltf_.buffers.size())
      fail(at_, field, "buffer view without a buffer");
    const auto& bytes = gltf_.buffers[static_cast<std::size_t>(v.buffer)].data;
    // A stride of 0 means the elements are packed, each starting where the last one ends.
    std::size_t stride = v.byteStride ? v.byteStride : elementBytes;
    // Each subtraction comes after the test that keeps it from going below zero, so huge offsets
    // in a file cannot wrap round and pass.
    bool fits = stride >= elementBytes && v.byteOffset <= bytes.size() &&
                v.byteLength <= bytes.size() - v.byteOffset && a.byteOffset <= v.byteLength;
    if (fits && a.count > 0) {
      std::size_t room = v.byteLength - a.byteOffset;  // from the first element on
      // The last element needs only its own bytes, not a full stride. With 44 bytes of room,
      // elements of 12 and a stride of 16, (44 - 12) / 16 is 2, so three elements fit. Dividing
      // avoids the overflow that count times stride could bring.
      fits = room >= elementBytes && a.count - 1 <= (room - elementBytes) / stride;
    }
    if (!fits) fail(at_, field, "accessor reaches past its buffer");
    return {bytes.data() + v.byteOffset + a.byteOffset, stride, a.count};
  }

  std::vector<std::array<float, 3>> vectors(const tinygltf::Primitive& p, const char* attribute,
                                            const std::string& field) {
    std::string where = field + ".attributes." + attribute;
    auto it = p.attributes.find(attribute);
    if (it == p.attributes.end()) fail(at_, where, std::string("a mesh needs its ") + attribute);
    Span s = span(it->second, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 12, where);
    // Positions and normals both come through here, so each vertex counts twice and the limit is
    // doubled. The check comes before the allocation, and an accessor shared by several primitives
    // counts every time it is read.
    total(vertices_ += s.count, kMaxVertices * 2, where, "vertices");
    std::vector<std::array<float, 3>> out(s.count);
    for (std::size_t i = 0; i < s.count; ++i) {
      std::memcpy(out[i].data(), s.data + i * s.stride, 12);
      // One infinity or NaN would spoil the bounds that partOf works out for the whole part.
      for (float f : out[i])
        if (!std::isfinite(f)) fail(at_, where, "a value that is not a finite number");
    }
    return out;
  }

  std::vector<std::uint32_t> indicesOf(const tinygltf::Primitive& p, std::size_t vertices,
                                       const std::string& field) {
    std::string where = field + ".indices";
    std::vector<std::uint32_t> out;
    // Without indices the vertices are used in order, as 0, 1, 2 and so on.
    if (p.indices < 0) {
      for (std::size_t i = 0; i < vertices; ++i) out.push_back(static_cast<std::uint32_t>(i));
      return out;
    }
    // An index out of range leaves the type at -1, passes the type test below and is then reported
    // by span as a missing accessor.
    int type = static_cast<std::size_t>(p.indices) < gltf_.accessors.size()
                   ? gltf_.accessors[static_cast<std::size_t>(p.indices)].componentType
                   : -1;
    std::size_t bytes = type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE    ? 1
                        : type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2
                                                                         : 4;
    if (type >= 0 && type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
        type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
        type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
      fail(at_, where, "indices are unsigned integers");
    Span s = span(p.indices, -1, TINYGLTF_TYPE_SCALAR, bytes, where);
    if (s.count % 3) fail(at_, where, "a triangle list needs three indices per triangle");
    out.resize(s.count);
    for (std::size_t i = 0; i < s.count; ++i) {
      std::uint32_t v = 0;
      const unsigned char* d = s.data + i * s.stride;
      if (bytes == 1) v = d[0];
      // Puts the low byte first: 0x34 followed by 0x12 gives 0x1234.
      if (bytes == 2) v = static_cast<std::uint32_t>(d[0] | d[1] << 8);
      if (bytes == 4) std::memcpy(&v, d, 4);  // glTF is little-endian, as the targets are
      // Checked against this primitive's own vertices, before the base is added; otherwise a bad
      // index could reach into another primitive's.
      if (v >= vertices) fail(at_, where, "an index past the mesh's vertices");
      out[i] = v;
    }
    return out;
  }

  void total(std::size_t sum, std::size_t limit, const std::string& field, const char* what) {
    if (sum > limit)
      fail(at_, field, std::string("the model has more than ") + std::to_string(limit) + " " + what);
  }

  Place at_;
  const tinygltf::Model& gltf_;
  const Looks& looks_;
  // Sorted by material name, which fixes the order of the model's parts.
  std::map<std::string, Gathered> byMaterial_;
  std::size_t vertices_ = 0, indices_ = 0, placed_ = 0;
};

// A part's mesh fills the unit cube; the part's size and place give it back its extent.
ModelPart partOf(const std::string& material, Gathered g, Looks& looks) {
  constexpr float kFar = 1e30f;
  // Starts inside out, so that the first vertex sets both ends.
  Vec3 lo{kFar, kFar, kFar}, hi{-kFar, -kFar, -kFar};
  for (const Vertex& v : g.vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
  }
  // Keeps the divisions below from dividing by zero on a flat mesh. The centre still comes from
  // the true bounds, so its vertices lie at 0 on that axis.
  auto thick = [](float d) { return std::max(d, static_cast<float>(kThinnest)); };
  Vec3 size{thick(hi.x - lo.x), thick(hi.y - lo.y), thick(hi.z - lo.z)};
  Vec3 centre = (lo + hi) * 0.5f;
  Geometry unit;
  unit.indices = std::move(g.indices);
  unit.vertices.reserve(g.vertices.size());
  for (const Vertex& v : g.vertices) {
    // Maps the bounds to -0.5 to 0.5. If x runs from -1 to 3, the size is 4 and the centre 1, so x
    // = 3 becomes 0.5.
    Vec3 p = v.position - centre;
    unit.vertices.push_back({{p.x / size.x, p.y / size.y, p.z / size.z},
                             Vec3{v.normal.x * size.x, v.normal.y * size.y, v.normal.z * size.z}
                                 .normalized()});
  }
  ModelPart part;
  part.size = size;
  part.position = centre;
  part.material = material;
  part.mesh = looks.addMesh(std::move(unit));
  return part;
}

// A model file is one file: any other file it names (a buffer, an image) is refused.
bool refuseFile(std::vector<unsigned char>*, std::string* err, const std::string& name, void*) {
  if (err) *err += "a model file refers to no other file ('" + name + "')";
  return false;
}
// Said to exist, so that the refusal above is the reason given.
bool anyFile(const std::string&, void*) { return true; }
std::string samePath(const std::string& path, void*) { return path; }
bool noWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
  return false;
}
// Returning false makes the parser fail, so a model with an embedded image is refused with this
// message.
bool noImage(tinygltf::Image*, const int, std::string* err, std::string*, int, int,
             const unsigned char*, int, void*) {
  if (err) *err += "a model file carries no images";
  return false;
}

std::vector<unsigned char> readBytes(const std::filesystem::path& path, const std::string& file) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) fail({file, ""}, "", "cannot read file '" + file + "'");
  if (size > kMaxFileBytes)
    fail({file, ""}, "", "file larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Catches both a file that would not open and one that ended before the size read above. An
  // empty file passes and is refused by readGlbModel.
  if (!in) fail({file, ""}, "", "cannot read file '" + file + "'");
  return bytes;
}

}  // namespace

Model readGlbModel(const std::filesystem::path& dir, const std::string& file, Looks& looks) {
  std::vector<unsigned char> bytes = readBytes(dir / file, file);
  tinygltf::TinyGLTF parser;
  // The callbacks go in before parsing, since the parser calls them as it meets buffers and
  // images.
  parser.SetFsCallbacks({anyFile, samePath, refuseFile, noWrite, nullptr});
  parser.SetImageLoader(noImage, nullptr);
  tinygltf::Model gltf;
  std::string err, warn;
  if (bytes.empty() ||
      !parser.LoadBinaryFromMemory(&gltf, &err, &warn, bytes.data(),
                                   static_cast<unsigned int>(bytes.size()), "")) {
    while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
    fail({file, ""}, "", "not a binary glTF 2.0 model: " + (err.empty() ? "empty file" : err));
  }
  Model model;
  // The map is returned by value and owns its data, so it outlives the temporary Reader. The whole
  // file has been gathered and checked before the first mesh is added to the looks, so a faulty
  // model adds none.
  for (auto& [material, gathered] : Reader(file, gltf, looks).gather())
    model.parts.push_back(partOf(material, std::move(gathered), looks));
  return model;
}

}  // namespace dv::engine::loader
