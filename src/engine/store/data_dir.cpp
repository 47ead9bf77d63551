#include "engine/store/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

namespace dv::engine {
namespace {

// Relative values are ignored, as the XDG base directory rules ask.
std::optional<std::filesystem::path> absoluteFromEnv(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  std::filesystem::path path(value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

// Services and cron jobs may run without HOME; the account database still knows it.
std::filesystem::path homeDir() {
  if (auto home = absoluteFromEnv("HOME")) return *home;
  const passwd* account = getpwuid(getuid());
  return account && account->pw_dir ? std::filesystem::path(account->pw_dir)
                                    : std::filesystem::path();
}

}  // namespace

std::filesystem::path userDataDir() {
  if (auto data = absoluteFromEnv("XDG_DATA_HOME")) return *data / "devriye";
  return homeDir() / ".local" / "share" / "devriye";
}

}  // namespace dv::engine
