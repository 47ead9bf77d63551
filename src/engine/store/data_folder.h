// The data folder's rules beyond the database itself: whether this process may write the
// settings files at all, and one running copy of the game per folder.
#pragma once

#include <filesystem>
#include <string>

namespace dv::engine {

// What keeps this process from reading and writing `file` or its journals (which file, its owner
// and mode, and the commands that fix it), or empty when nothing does.
std::string permissionProblem(const std::filesystem::path& file);
// Whether `file` may be read.
bool isReadable(const std::filesystem::path& file);
// Whether new files cannot be made in the folder (a read-only mount or mode).
bool isReadOnlyFolder(const std::filesystem::path& dir);

// An exclusive lock on the folder itself, held while the object lives (the kernel lets go when
// the process dies), so two copies of the game never write one store.
class FolderLock {
 public:
  enum class Outcome { Taken, HeldElsewhere, Refused };

  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  Outcome take(const std::filesystem::path& dir);

 private:
  int fd_ = -1;
};

}  // namespace dv::engine
