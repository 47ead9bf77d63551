// The include direction of the code base: game folders -> platform <- engine <- app, one folder
// per library, and engine folders that lean only on the ones below them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads the #include lines of the .h and .cpp files under src and app and holds each against the
// tables of allowed directions. The tree walk splits a file's folder into parts, includesOf pulls
// out its headers, and violation picks a rule from the parts and returns a reason, or an empty
// string when the include is fine. The second test feeds violation made-up includes, so the rules
// are checked even when the tree breaks none of them. This path is the root both walked folders
// hang from, and the build has to define the macro.
const fs::path kSource = DV_SOURCE_DIR;

// The names do two jobs: they select which folders under src get the game rule, and which first
// path parts that rule accepts in a quoted include.
const std::set<std::string> kGameFolders = {"flow",   "garage",  "lang",  "missions", "world",
                                            "onfoot", "vehicle", "promo", "ui"};

// The one engine folder each library may be included from, by include prefix.
const std::vector<std::pair<std::string, std::string>> kLibraries = {
    {"btBulletDynamicsCommon.h", "physics"},
    {"btBulletCollisionCommon.h", "physics"},
    {"BulletCollision/", "physics"},
    {"BulletDynamics/", "physics"},
    {"LinearMath/", "physics"},
    {"sqlite3.h", "store"},
    {"nlohmann/", "content"},
    {"tiny_gltf.h", "content"},
    {"SDL", "window"},
    {"GL/", "gpu"},
    {"GLES3/", "gpu"},
    {"png.h", "gpu"},
    {"imgui", "uidraw"},
    {"AL/", "audio_device"},
};

// Engine folders each engine folder may include besides itself; the runtime assembles them all.
const std::map<std::string, std::set<std::string>> kEngineDeps = {
    {"core", {}},
    {"store", {"core"}},
    {"physics", {"core"}},
    {"audio", {"core"}},
    {"audio_device", {"core", "audio"}},
    {"ui", {"core"}},
    {"anim", {"core"}},
    {"input", {"core"}},
    {"render", {"core"}},
    {"gpu", {"core", "render"}},
    {"window", {"core", "ui", "input"}},
    {"uidraw", {"core", "ui", "render"}},
    {"content", {"core", "audio", "render"}},
    {"services", {"core"}},
    {"runtime",
     {"core", "store", "physics", "audio", "ui", "anim", "input", "content", "render", "services"}},
};

// One include line: the text between the delimiters, and whether they were angle brackets. The
// rules treat the two forms differently, so the flag matters as much as the path.
struct Include {
  std::string header;
  bool angled;
};

// Works line by line and keeps file order. A file that cannot be opened gives an empty list.
std::vector<Include> includesOf(const fs::path& file) {
  // Group 1 is the opening delimiter and group 2 the path: "#include <sys/stat.h>" gives
  // "sys/stat.h" and angled. The line must start with the #, so an include behind // does not
  // count. Static, so the pattern is compiled once and not per file.
  static const std::regex kLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> out;
  std::ifstream in(file);
  std::string line;
  std::smatch m;
  while (std::getline(in, line))
    if (std::regex_search(line, m, kLine)) out.push_back({m[2], m[1] == "<"});
  return out;
}

bool isStandard(const Include& inc) {
  // experimental/coroutine stands in for <coroutine> where the C++ library is older.
  return inc.angled && ((inc.header.find('/') == std::string::npos &&
                         inc.header.find('.') == std::string::npos) ||
                        inc.header == "experimental/coroutine");
}

// The operating system's own headers, which the engine and the app may use where they meet the
// platform (files, processes, the terminal, the dynamic loader); in the browser build
// emscripten's are that system.
bool isSystem(const Include& inc) {
  // These match by whole name, while the two rfind tests below match by prefix, so "emscripten"
  // covers both emscripten.h and emscripten/html5.h.
  static const std::set<std::string> kHeaders = {"unistd.h", "pwd.h",   "fcntl.h",
                                                 "signal.h", "spawn.h", "errno.h",
                                                 "poll.h",   "dlfcn.h", "link.h"};
  return inc.angled && (kHeaders.count(inc.header) || inc.header.rfind("sys/", 0) == 0 ||
                        inc.header.rfind("emscripten", 0) == 0);
}

// Returns the folder of the first prefix that the header starts with, or null for a header no
// entry knows.
const std::string* libraryFolder(const std::string& header) {
  // Bound by reference because the address of folder is returned: it must point into kLibraries,
  // which outlives the call, and not into a copy made for the loop.
  for (const auto& [prefix, folder] : kLibraries)
    if (header.rfind(prefix, 0) == 0) return &folder;
  return nullptr;
}

// Why an include breaks the layering, or empty.
std::string violation(const std::vector<std::string>& where, const Include& inc) {
  // Needs at least one part; files found below src or app have one.
  const std::string top = where[0];
  const std::string& h = inc.header;
  // Comes first, so standard headers pass in every folder and the rules below need not mention
  // them.
  if (isStandard(inc)) return {};
  std::string first = h.substr(0, h.find('/'));
  if (top == "src" && where.size() > 1 && where[1] == "platform")
    return inc.angled || first != "platform" ? "platform may include only the standard library"
                                             : "";
  if (top == "src" && where.size() > 1 && kGameFolders.count(where[1]))
    return !inc.angled && (first == "platform" || kGameFolders.count(first))
               ? ""
               : "a game folder may include only platform/ and other game folders";
  // Asks for a third part, the engine folder's name, which the two tables are looked up by.
  if (top == "src" && where.size() > 2 && where[1] == "engine") {
    const std::string& folder = where[2];
    if (isSystem(inc)) return {};
    if (inc.angled) {
      // A null result is a violation too, so a new library has to be entered in kLibraries before
      // an engine folder may use it.
      const std::string* lib = libraryFolder(h);
      return lib && *lib == folder ? "" : "library header outside its one engine folder";
    }
    if (first == "platform") return {};
    if (first != "engine") return "engine code includes a game folder";
    // "engine/" is 7 characters long. For "engine/core/world.h" the next slash is at 11, so 4
    // characters from 7 on give "core".
    std::string other = h.substr(7, h.find('/', 7) - 7);
    auto deps = kEngineDeps.find(folder);
    if (deps == kEngineDeps.end()) return "engine folder missing from the layering table";
    // The table is not followed further: a folder must list each one it includes directly, as
    // audio_device lists core beside audio.
    return other == folder || deps->second.count(other)
               ? ""
               : "engine/" + folder + " may not include engine/" + other;
  }
  // Quoted includes pass whatever they name; among angled ones only system headers do, standard
  // ones having passed above.
  if (top == "app") return inc.angled && !isSystem(inc) ? "app includes a library header" : "";
  return {};
}

TEST(LayeringTest, IncludesPointOneWay) {
  // Problems are gathered and reported together, so one run shows each offending include.
  std::vector<std::string> problems;
  for (const char* root : {"src", "app"}) {
    for (const auto& entry : fs::recursive_directory_iterator(kSource / root)) {
      auto ext = entry.path().extension();
      if (ext != ".h" && ext != ".cpp") continue;
      fs::path rel = fs::relative(entry.path(), kSource);
      std::vector<std::string> parts;
      // For src/engine/core/world.cpp the parts are "src", "engine", "core"; the file's own name
      // is left out.
      for (const auto& p : rel.parent_path()) parts.push_back(p.string());
      for (const Include& inc : includesOf(entry.path()))
        if (std::string why = violation(parts, inc); !why.empty())
          problems.push_back(rel.string() + ": " + inc.header + ": " + why);
    }
  }
  EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
}

TEST(LayeringTest, TheCheckCatchesEachKindOfBreak) {
  struct Case {
    std::vector<std::string> where;
    Include include;
    // True when violation must return an empty string for this pair.
    bool allowed;
  };
  const Case cases[] = {
      {{"src", "platform"}, {"vector", true}, true},
      {{"src", "platform"}, {"engine/core/world.h", false}, false},
      {{"src", "platform"}, {"sqlite3.h", true}, false},
      {{"src", "flow"}, {"platform/fields.h", false}, true},
      {{"src", "flow"}, {"garage/garage.h", false}, true},
      {{"src", "flow"}, {"engine/core/world.h", false}, false},
      {{"src", "flow"}, {"nlohmann/json.hpp", true}, false},
      {{"src", "engine", "store"}, {"sqlite3.h", true}, true},
      {{"src", "engine", "store"}, {"unistd.h", true}, true},
      {{"src", "flow"}, {"unistd.h", true}, false},
      {{"src", "engine", "content"}, {"sqlite3.h", true}, false},
      {{"src", "engine", "core"}, {"engine/physics/physics_world.h", false}, false},
      {{"src", "engine", "physics"}, {"flow/fps.h", false}, false},
      {{"src", "engine", "audio_device"}, {"AL/al.h", true}, true},
      {{"src", "engine", "audio"}, {"AL/al.h", true}, false},
      {{"src", "engine", "runtime"}, {"engine/audio_device/openal_backend.h", false}, false},
      {{"app"}, {"engine/runtime/engine.h", false}, true},
      {{"app"}, {"nlohmann/json.hpp", true}, false},
      {{"src", "engine", "window"}, {"SDL.h", true}, true},
      {{"src", "engine", "input"}, {"SDL.h", true}, false},
      {{"src", "engine", "gpu"}, {"GL/glcorearb.h", true}, true},
      {{"src", "engine", "render"}, {"GL/glcorearb.h", true}, false},
      {{"src", "engine", "uidraw"}, {"imgui.h", true}, true},
      {{"src", "engine", "ui"}, {"imgui.h", true}, false},
      {{"src", "engine", "runtime"}, {"engine/gpu/gl_renderer.h", false}, false},
      {{"app", "console"}, {"unistd.h", true}, true},
      {{"app", "browser"}, {"emscripten.h", true}, true},
      {{"src", "engine", "window", "browser"}, {"emscripten/html5.h", true}, true},
      {{"src", "flow"}, {"emscripten.h", true}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(violation(c.where, c.include).empty(), c.allowed) << c.include.header;
}

}  // namespace
