/*
 * Asks the kernel, through access, stat and flock, whether the settings files and their folder can
 * be used. The path checks keep no state and answer in their return value. FolderLock alone holds
 * something: the descriptor that carries its lock, released by closing it.
 */
#include "engine/store/data_folder.h"

#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace dv::engine {

namespace {

std::string userName(uid_t uid) {
  const passwd* account = getpwuid(uid);
  // A uid without an account entry is given as its number, which chown accepts too.
  return account && account->pw_name ? account->pw_name : std::to_string(uid);
}

std::string modeOf(mode_t mode) {
  // The mask leaves at most four octal digits: 0100644 becomes "0644".
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

}  // namespace

bool isReadable(const std::filesystem::path& file) { return access(file.c_str(), R_OK) == 0; }

bool isReadOnlyFolder(const std::filesystem::path& dir) {
  return access(dir.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

std::string permissionProblem(const std::filesystem::path& file) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::filesystem::path path = file.string() + suffix;
    struct stat info {};
    // A journal that does not exist yet is no problem.
    if (stat(path.c_str(), &info) != 0) continue;
    // Only EACCES is reported; a read-only mount gives EROFS and is passed over.
    if (access(path.c_str(), R_OK | W_OK) == 0 || errno != EACCES) continue;
    std::string me = userName(geteuid());
    return "no permission to use " + path.string() + " (owner " + userName(info.st_uid) +
           ", mode " + modeOf(info.st_mode) + ", the game runs as " + me +
           "; fix it with: sudo chown " + me + " '" + path.string() + "' && chmod u+rw '" +
           path.string() + "')";
  }
  return {};
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) close(fd_);
}

FolderLock::Outcome FolderLock::take(const std::filesystem::path& dir) {
  // The folder itself carries the lock: no file in it can be deleted to let a second copy in.
  fd_ = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return Outcome::Refused;
  if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return Outcome::Taken;
  // Read errno before close(), which may overwrite it.
  bool held = errno == EWOULDBLOCK;
  close(fd_);
  // Keeps the destructor from closing this number again, when it may belong to another file.
  fd_ = -1;
  return held ? Outcome::HeldElsewhere : Outcome::Refused;
}

}  // namespace dv::engine
