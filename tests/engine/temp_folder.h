// Test helpers for code that touches real files: a fresh folder per test, and a forked child
// for what must run as a separate process (a killed run, a second copy of the game).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace dv::testing_files {

// Runs `child` in a forked process that ends with _exit, so none of the parent's state is torn
// down twice; returns its exit code, or -1 when it did not exit by itself.
inline int inChild(const std::function<int()>& child) {
  pid_t pid = fork();
  if (pid == 0) _exit(child());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A fixture whose `dir_` is a new empty folder for each test, removed after it.
class TempFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "devriye-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::filesystem::path dir_;
};

}  // namespace dv::testing_files
