// The folder a fuzz target writes its files in: in memory where the system has one (so files
// cost little), one per process, removed when the process exits.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace dv::fuzz {

// `name` is taken at the first call.
inline const std::filesystem::path& scratchFolder(const char* name) {
  namespace fs = std::filesystem;
  static const fs::path dir = [&] {
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / (std::string(name) + "-" + std::to_string(getpid()));
  }();
  // Registered once the path exists, so it runs before the path is destroyed.
  static const bool removedAtExit = std::atexit([] {
                                      std::error_code ec;
                                      fs::remove_all(dir, ec);
                                    }) == 0;
  (void)removedAtExit;
  return dir;
}

}  // namespace dv::fuzz
