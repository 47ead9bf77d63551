// Fuzzes the content loader with a whole content folder as one input: the build list, scenes and
// prefabs, each file after a line "@@ PATH". Content that checks clean is also loaded and played
// for a few frames, so the scripts and the physics see it too.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content.h"
#include "engine/runtime/engine.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Room for the largest seed, a shipped scene with all it names (61 files).
constexpr std::size_t kMostFiles = 96;
constexpr std::string_view kHeader = "@@ ";

const fs::path& folder() { return dv::fuzz::scratchFolder("devriye-content-fuzz"); }

// Paths the archive may write: plain relative names inside the folder.
bool safePath(std::string_view path) {
  if (path.empty() || path.size() > 64 || path.front() == '/' || path.find("..") != path.npos)
    return false;
  for (char c : path)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ||
          c == '/'))
      return false;
  return true;
}

// Writes the archive's files into a fresh folder.
void unpack(std::string_view input) {
  fs::remove_all(folder());
  fs::create_directories(folder());
  std::size_t at = input.starts_with(kHeader) ? 0 : input.find("\n@@ ");
  for (std::size_t files = 0; at != input.npos && files < kMostFiles; ++files) {
    if (input[at] == '\n') ++at;
    std::size_t nameEnd = input.find('\n', at);
    if (nameEnd == input.npos) return;
    std::string_view name = input.substr(at + kHeader.size(), nameEnd - at - kHeader.size());
    std::size_t next = input.find("\n@@ ", nameEnd);
    std::string_view body =
        input.substr(nameEnd + 1, next == input.npos ? input.npos : next - nameEnd);
    at = next;
    if (!safePath(name)) continue;
    fs::path file = folder() / std::string(name);
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream(file, std::ios::binary) << body;
  }
}

dv::engine::Engine& engine() {
  static dv::engine::Engine e({.contentDir = folder(), .memoryStore = true});
  return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  unpack(std::string_view(reinterpret_cast<const char*>(data), size));
  dv::engine::Content content(folder());
  if (content.loadBuildList() || !content.checkAll().empty()) return 0;
  dv::engine::Engine& e = engine();
  if (!e.loadBuildList()) return 0;
  for (const std::string& name : std::vector(e.content().buildList().names)) {
    if (!e.loadScene(name)) continue;
    e.runFrames(3);
  }
  return 0;
}
