#include "engine/services/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>

extern char** environ;

namespace dv::engine {

// One argument through posix_spawn, never through a shell, so a URL cannot run commands.
std::optional<int> startUrlOpener(const std::string& url) {
  std::string program = "xdg-open", argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ); error != 0) {
    std::fprintf(stderr, "devriye: could not start xdg-open to open %s (error %d)\n", url.c_str(),
                 error);
    return std::nullopt;
  }
  return pid;
}

bool urlOpenerDone(int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }

}  // namespace dv::engine
