// The command line of the devriye executable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace dv::console {

struct Options {
  bool headless = false;
  bool windowed = false;
  bool render = false;  // a play that can take screenshots offscreen
  bool checkContent = false;
  bool help = false;
  std::string play;                  // empty: the console reads standard input
  std::filesystem::path dataDir;     // empty: the user data folder
  std::filesystem::path contentDir;  // empty: see contentDirOf
  std::string scene;                 // empty: the build list's first
  float dt = 1.0f / 60.0f;
  int width = 0, height = 0;  // --size: the headless screen in pixels; 0 keeps 2560 x 1440
  std::uint64_t seed = 0;
};

struct ParsedOptions {
  Options options;
  std::string error;  // what to fix, when the command line is wrong
};

// The arguments after the program name.
ParsedOptions parseOptions(const std::vector<std::string>& args);

// The one given, else ./content when it holds a build list, else the source tree's.
std::filesystem::path contentDirOf(const Options& options);

// What is wrong with the content folder (missing, not a folder, no build list), or empty.
std::string contentFolderProblem(const std::filesystem::path& dir);

// What --help prints: every option and every console command.
std::string helpText();

}  // namespace dv::console
