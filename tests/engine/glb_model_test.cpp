// Model files (.glb): meshes read into the game's frame by material, variants in other materials,
// and broken files each reported with the file and the glTF field at fault.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/failure.h"
#include "engine/content/looks_file.h"
#include "temp_folder.h"

namespace dv::engine {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// What a one-triangle model file says, piece by piece, so that a case can break one piece.
struct Triangle {
  // Pasted into the file as the name of its one material. kMaterials must list the name for the
  // model to load, which is why the green case is refused.
  std::string material = "Red";
  // The third index. The file holds three vertices, so 2 is the highest value that still points at
  // one.
  std::uint16_t lastIndex = 2;
  // Changes only what the JSON claims; the buffer still holds three positions.
  int positions = 3;             // the position accessor's count
  // Goes between JSON quotes unescaped, so it must hold no quote or backslash. The binary chunk is
  // written even when this is set.
  std::string bufferUri;         // a buffer in another file, when set
  std::string children = "[]";   // the node's children
  // The leading comma is needed because the text lands directly after node 0 in the array. These
  // nodes enter the scene only when something names them as children.
  std::string moreNodes;         // nodes after the first, each written ", {...}"
  // When false, only the NORMAL attribute is left out; its accessor and bytes stay, so the layout
  // of the buffer does not shift.
  bool normals = true;
};

// Copies memory as it lies, so numbers take the host's byte order; glTF wants little-endian.
void put(std::string& bin, const void* data, std::size_t n) {
  bin.append(static_cast<const char*>(data), n);
}

// A binary glTF file: the header, the JSON chunk and the binary chunk, each padded to 4 bytes.
std::string glb(std::string json, std::string bin) {
  while (json.size() % 4) json += ' ';
  while (bin.size() % 4) bin += '\0';
  // Padding is done before any length is written, so the chunk lengths below include it. JSON is
  // padded with spaces, which a parser skips, and the 78 binary bytes grow to 80 with zeros.
  std::string out;
  auto word = [&](std::uint32_t v) { put(out, &v, 4); };
  word(0x46546C67);  // "glTF"
  word(2);
  // The length of the whole file: 12 bytes of header, then 8 bytes of chunk header before each of
  // the two bodies.
  word(static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
  word(static_cast<std::uint32_t>(json.size()));
  word(0x4E4F534A);  // "JSON"
  out += json;
  word(static_cast<std::uint32_t>(bin.size()));
  word(0x004E4942);  // "BIN"
  out += bin;
  return out;
}

// The triangle (0,0,0), (1,0,0), (0,1,0) facing glTF's +z, its node moved by (2, 0, 3).
std::string triangleFile(const Triangle& t) {
  // Positions fill bytes 0 to 35, normals 36 to 71 and indices 72 to 77, 78 in all. The byteLength
  // and the bufferViews below repeat these numbers by hand, so a change to the arrays must be made
  // there too.
  std::string bin;
  const float positions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  const float normals[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
  const std::uint16_t indices[3] = {0, 1, t.lastIndex};
  put(bin, positions, sizeof positions);
  put(bin, normals, sizeof normals);
  put(bin, indices, sizeof indices);
  std::string buffer = t.bufferUri.empty()
                           ? R"({"byteLength": 78})"
                           : R"({"byteLength": 78, "uri": ")" + t.bufferUri + "\"}";
  std::string attributes = t.normals ? R"({"POSITION": 0, "NORMAL": 1})" : R"({"POSITION": 0})";
  std::string json = R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
    "nodes": [{"mesh": 0, "translation": [2, 0, 3], "children": )" + t.children + "}" +
                     t.moreNodes + R"(],
    "meshes": [{"primitives": [{"attributes": )" + attributes + R"(, "indices": 2,
                                "material": 0}]}],
    "materials": [{"name": ")" + t.material + R"("}],
    "buffers": [)" + buffer + R"(],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                    {"buffer": 0, "byteOffset": 36, "byteLength": 36},
                    {"buffer": 0, "byteOffset": 72, "byteLength": 6}],
    "accessors": [
      {"bufferView": 0, "componentType": 5126, "count": )" + std::to_string(t.positions) +
                     R"(, "type": "VEC3"},
      {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3"},
      {"bufferView": 2, "componentType": 5123, "count": 3, "type": "SCALAR"}]})";
  return glb(json, bin);
}

// The only materials a model may name in these tests. The fault cases count on Green and Pink
// being absent.
constexpr const char* kMaterials = R"({"Red": {"color": [1, 0, 0, 1]},
                                       "Blue": {"color": [0, 0, 1, 1]}})";

class ModelFiles : public testing_files::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    fs::create_directories(dir_ / "models");
    write("materials.json", kMaterials);
  }
  // Replaces a file already there. The stream is a temporary, so it is flushed and closed before
  // write returns and read() sees all the bytes. The folder must exist, since a failed open raises
  // nothing here.
  void write(const std::string& file, const std::string& bytes) {
    std::ofstream(dir_ / file, std::ios::binary) << bytes;
  }
  // The fault reading the folder's looks, or nothing.
  std::optional<ContentError> read() {
    // Only a LoadFailure becomes a returned error; another exception type passes through to the
    // test.
    try {
      loader::readLooks(dir_, looks_);
      return std::nullopt;
    } catch (const loader::LoadFailure& f) {
      return f.error;
    }
  }

  // Lives for one test and is handed to each read() in it, so a second read() is a reload into the
  // same object.
  Looks looks_;
};

TEST_F(ModelFiles, MeshesComeInTheGameFrameInsideTheUnitCube) {
  write("models/car.glb", triangleFile({}));
  ASSERT_EQ(read(), std::nullopt);
  const Model* car = looks_.model("car");
  ASSERT_NE(car, nullptr);
  ASSERT_EQ(car->parts.size(), 1u);
  const ModelPart& part = car->parts[0];
  EXPECT_EQ(part.material, "Red");
  // glTF's +x is the model's left: the triangle lies from x = -3 to -2 once its node has moved it.
  EXPECT_NEAR(part.position.x, -2.5f, 1e-5f);
  EXPECT_NEAR(part.position.y, 0.5f, 1e-5f);
  // All three corners have z = 0, so the node's translation alone gives 3. Unlike x, z keeps its
  // sign.
  EXPECT_NEAR(part.position.z, 3, 1e-5f);
  EXPECT_NEAR(part.size.x, 1, 1e-5f);
  EXPECT_NEAR(part.size.y, 1, 1e-5f);
  EXPECT_NEAR(part.size.z, 1e-3f, 1e-6f);  // flat, it keeps a sliver of thickness
  const Geometry* mesh = looks_.mesh(part.mesh);
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->indices.size(), 3u);
  // Vertices are relative to the part, whose position and size carry the placing and the scale.
  for (const Vertex& v : mesh->vertices) {
    EXPECT_LE(std::abs(v.position.x), 0.5f + 1e-5f);
    EXPECT_LE(std::abs(v.position.y), 0.5f + 1e-5f);
    EXPECT_NEAR(v.normal.z, 1, 1e-5f);
  }
  // Wound as the primitive shapes are: the face's normal agrees with its corners'.
  const Vertex &a = mesh->vertices[mesh->indices[0]], &b = mesh->vertices[mesh->indices[1]],
               &c = mesh->vertices[mesh->indices[2]];
  // Negating x alone would turn the triangle over: edges (-1,0,0) and (0,1,0) cross to (0,0,-1),
  // against the normal (0,0,1). The product is positive only if the index order is reversed as
  // well.
  EXPECT_GT(dot(cross(b.position - a.position, c.position - a.position), a.normal), 0);
}

TEST_F(ModelFiles, AVariantSharesTheMeshesInItsOwnMaterials) {
  write("models/car.glb", triangleFile({}));
  write("models/car_blue.json", R"({"model": "car", "materials": {"Red": "Blue"}})");
  ASSERT_EQ(read(), std::nullopt);
  const Model* blue = looks_.model("car_blue");
  ASSERT_NE(blue, nullptr);
  ASSERT_EQ(blue->parts.size(), 1u);
  EXPECT_EQ(blue->parts[0].material, "Blue");
  // Equal ids show that the variant points at the car's geometry instead of holding a copy; the
  // next check shows that the base model keeps its own material.
  EXPECT_EQ(blue->parts[0].mesh, looks_.model("car")->parts[0].mesh);
  EXPECT_EQ(looks_.model("car")->parts[0].material, "Red");
}

TEST_F(ModelFiles, MeshIdsAreNotReusedAfterAReload) {
  write("models/car.glb", triangleFile({}));
  ASSERT_EQ(read(), std::nullopt);
  // Kept as a number, not as a pointer into the model, because the next read loads the models
  // anew.
  std::uint32_t first = looks_.model("car")->parts[0].mesh;
  ASSERT_EQ(read(), std::nullopt);
  EXPECT_NE(looks_.model("car")->parts[0].mesh, first);
  // An id held from before the reload finds nothing, rather than some other mesh.
  EXPECT_EQ(looks_.mesh(first), nullptr);
}

// One faulty folder and the error expected from it. Files are pairs of path and bytes, message
// needs only to occur within the real one, and an empty field means the field is not checked.
struct BrokenModel {
  const char* what;
  std::vector<std::pair<std::string, std::string>> files;
  std::string file, field, message;
};

TEST_F(ModelFiles, EachFaultNamesTheFileAndField) {
  const std::string prim = "meshes[0].primitives[0]";
  Triangle green, pastVertices, pastBuffer, external, cycle, noNormals, fanOut;
  green.material = "Green";
  pastVertices.lastIndex = 7;
  // 30 positions of 12 bytes need 360 bytes, while the view has 36 and the buffer 78.
  pastBuffer.positions = 30;
  external.bufferUri = "../secret.bin";
  cycle.children = "[0]";
  noNormals.normals = false;
  // Each node names the next twice: 2^40 placements from 41 nodes.
  fanOut.children = "[1, 1]";
  // Node 1 is placed twice, node 2 four times, and so on, doubling at each step. These nodes have
  // no mesh, so the expected fault concerns nodes placed, not parts.
  for (int k = 1; k <= 40; ++k)
    fanOut.moreNodes += ", {\"children\": [" + std::to_string(k + 1) + ", " +
                        std::to_string(k + 1) + "]}";
  // Node 41, the childless end of the chain; without it node 40 would name a node that does not
  // exist.
  fanOut.moreNodes += ", {}";
  const std::vector<BrokenModel> cases = {
      {"material not in materials.json", {{"models/car.glb", triangleFile(green)}},
       "models/car.glb", prim + ".material", "no material is called 'Green'"},
      {"index past the vertices", {{"models/car.glb", triangleFile(pastVertices)}},
       "models/car.glb", prim + ".indices", "an index past the mesh's vertices"},
      {"accessor past its buffer", {{"models/car.glb", triangleFile(pastBuffer)}},
       "models/car.glb", prim + ".attributes.POSITION", "reaches past its buffer"},
      {"mesh without normals", {{"models/car.glb", triangleFile(noNormals)}},
       "models/car.glb", prim + ".attributes.NORMAL", "needs its NORMAL"},
      {"buffer in another file", {{"models/car.glb", triangleFile(external)}},
       "models/car.glb", "", "refers to no other file"},
      {"node that contains itself", {{"models/car.glb", triangleFile(cycle)}},
       "models/car.glb", "", "nested deeper than"},
      {"nodes that share their children", {{"models/car.glb", triangleFile(fanOut)}},
       "models/car.glb", "", "nodes placed"},
      {"not a model file", {{"models/car.glb", "hello"}}, "models/car.glb", "",
       "not a binary glTF 2.0 model"},
      {"empty model file", {{"models/car.glb", ""}}, "models/car.glb", "",
       "not a binary glTF 2.0 model"},
      {"two files of one model",
       {{"models/car.glb", triangleFile({})}, {"models/car.json", R"({"parts": []})"}},
       "models/car.json", "", "a model file is called 'car' too"},
      {"variant of a model file that does not exist",
       {{"models/v.json", R"({"model": "van"})"}}, "models/v.json", "model",
       "no model file is called 'van'"},
      {"variant changing a material the model does not use",
       {{"models/car.glb", triangleFile({})},
        {"models/v.json", R"({"model": "car", "materials": {"Blue": "Red"}})"}},
       "models/v.json", "materials.Blue", "has no part in 'Blue'"},
      {"variant into a material that does not exist",
       {{"models/car.glb", triangleFile({})},
        {"models/v.json", R"({"model": "car", "materials": {"Red": "Pink"}})"}},
       "models/v.json", "materials.Red", "no material is called 'Pink'"},
  };
  for (const BrokenModel& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the previous case's models, which could otherwise raise their own fault or supply a
    // model this case needs missing. materials.json lies outside this folder and stays.
    for (const auto& entry : fs::directory_iterator(dir_ / "models")) fs::remove(entry.path());
    for (const auto& [file, bytes] : c.files) write(file, bytes);
    std::optional<ContentError> error = read();
    // Stops the whole test, later cases included, because the lines below read through the error.
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->file, c.file);
    if (!c.field.empty()) {
      EXPECT_EQ(error->field, c.field);
    }
    EXPECT_THAT(error->message, HasSubstr(c.message));
  }
}

}  // namespace
}  // namespace dv::engine
