#include "engine/services/application_service.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>

#include "platform/runtime.h"

extern char** environ;

namespace dv::engine {

ApplicationService::~ApplicationService() { reap(); }

ApplicationService* ApplicationService::current() { return running(); }

void ApplicationService::openUrl(std::string_view url) {
  lastUrl_ = url;
  if (!launchUrls_) return;
  std::string program = "xdg-open";
  char* argv[] = {program.data(), lastUrl_.data(), nullptr};
  pid_t pid = 0;
  if (int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ); error != 0) {
    std::fprintf(stderr, "devriye: could not start xdg-open to open %s (error %d)\n",
                 lastUrl_.c_str(), error);
    return;
  }
  openers_.push_back(pid);
}

void ApplicationService::reap() {
  std::erase_if(openers_, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace dv::engine

namespace dv {

void Application::openUrl(std::string_view url) {
  if (auto* app = engine::ApplicationService::current()) app->openUrl(url);
}

void Application::quit() {
  if (auto* app = engine::ApplicationService::current()) app->requestQuit();
}

}  // namespace dv
