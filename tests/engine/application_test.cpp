// What the game asks of the application: URLs are recorded, and with launching on they reach
// xdg-open as one argument, never through a shell; quitting is recorded.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/runtime/engine.h"
#include "engine/services/application_service.h"
#include "platform/runtime.h"

namespace dv {
namespace {

namespace fs = std::filesystem;
using engine::Engine;

TEST(ApplicationTest, HeadlessUrlsAndQuittingAreOnlyRecorded) {
  Engine engine({.memoryStore = true});
  EXPECT_EQ(engine.application().lastUrl(), "");
  Application::openUrl("https://example.org/a?id=1");
  Application::openUrl("https://example.org/b?id=2");
  EXPECT_EQ(engine.application().lastUrl(), "https://example.org/b?id=2");
  EXPECT_FALSE(engine.application().quitRequested());
  Application::quit();
  EXPECT_TRUE(engine.application().quitRequested());
}

// A stand-in xdg-open on PATH that writes the arguments it was given, one a line.
class FakeOpener {
 public:
  FakeOpener() : dir_(fs::path(::testing::TempDir()) / ("opener-" + std::to_string(getpid()))) {
    fs::create_directories(dir_);
    std::ofstream(dir_ / "xdg-open")
        << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
        << (dir_ / "args").string() << "\"\n";
    fs::permissions(dir_ / "xdg-open", fs::perms::owner_all);
    oldPath_ = std::getenv("PATH");
    setenv("PATH", dir_.c_str(), 1);
  }
  ~FakeOpener() {
    setenv("PATH", oldPath_.c_str(), 1);
    fs::remove_all(dir_);
  }
  std::string arguments() const {
    std::ifstream in(dir_ / "args");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
  std::string oldPath_;
};

TEST(ApplicationTest, AUrlReachesTheOpenerAsOneArgumentUntouchedByAShell) {
  FakeOpener opener;
  Engine engine({.memoryStore = true, .launchUrls = true});
  const std::string url = "https://example.org/store?id=a b;touch \"" +
                          (opener.dir() / "shell").string() + "\"$(id)`id`";
  Application::openUrl(url);
  int status = 0;
  ASSERT_GT(waitpid(-1, &status, 0), 0);  // the opener has finished
  EXPECT_EQ(opener.arguments(), url + "\n");
  EXPECT_FALSE(fs::exists(opener.dir() / "shell"));
  engine.frame();  // collects nothing twice and leaves no zombie behind
}

}  // namespace
}  // namespace dv
