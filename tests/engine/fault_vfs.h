// Failures injected where SQLite writes files, for tests: the process killed at its Nth write,
// sync or truncation of any file, a disk that refuses to grow while `full` is set, or no file
// handles left while `noHandles` is (both only for the files under `fullUnder`, when given).
// Installed as the default file system of SQLite for the rest of the process.
#pragma once

#include <signal.h>
#include <sqlite3.h>

#include <string>

namespace dv::testing_faults {

struct Faults {
  long killAt = 0;  // 0: never
  long calls = 0;   // writes, syncs and truncations so far
  bool full = false;
  bool noHandles = false;
  std::string fullUnder;  // a folder; empty: every file
};

inline Faults& faults() {
  static Faults f;
  return f;
}

namespace detail {

struct FaultFile {
  sqlite3_file base;
  sqlite3_file* real;
  bool onFullDisk;
};

inline sqlite3_vfs*& realVfs() {
  static sqlite3_vfs* vfs = nullptr;
  return vfs;
}

inline sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }

// Counts a write point; true when it must fail for want of space.
inline bool refused(sqlite3_file* file) {
  Faults& f = faults();
  if (++f.calls == f.killAt) raise(SIGKILL);
  return f.full && reinterpret_cast<FaultFile*>(file)->onFullDisk;
}

inline int xClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
inline int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
  return real(f)->pMethods->xRead(real(f), p, n, at);
}
inline int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
  if (refused(f)) return SQLITE_FULL;
  return real(f)->pMethods->xWrite(real(f), p, n, at);
}
inline int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  if (refused(f)) return SQLITE_FULL;
  return real(f)->pMethods->xTruncate(real(f), size);
}
inline int xSync(sqlite3_file* f, int flags) {
  if (refused(f)) return SQLITE_FULL;
  return real(f)->pMethods->xSync(real(f), flags);
}
inline int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
  return real(f)->pMethods->xFileSize(real(f), size);
}
inline int xLock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
inline int xUnlock(sqlite3_file* f, int level) {
  return real(f)->pMethods->xUnlock(real(f), level);
}
inline int xCheckReservedLock(sqlite3_file* f, int* out) {
  return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
inline int xFileControl(sqlite3_file* f, int op, void* arg) {
  return real(f)->pMethods->xFileControl(real(f), op, arg);
}
inline int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
inline int xDeviceCharacteristics(sqlite3_file* f) {
  return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
// The index beside the log grows as SQLite's own code sees fit; on a full disk that fails.
inline int xShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  if (extend && faults().full && reinterpret_cast<FaultFile*>(f)->onFullDisk)
    return SQLITE_IOERR_SHMSIZE;
  return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
}
inline int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
inline void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
inline int xShmUnmap(sqlite3_file* f, int deleteFlag) {
  return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
inline int xFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
  return real(f)->pMethods->xFetch(real(f), at, n, out);
}
inline int xUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
  return real(f)->pMethods->xUnfetch(real(f), at, p);
}

inline const sqlite3_io_methods kMethods = {3,
                                            xClose,
                                            xRead,
                                            xWrite,
                                            xTruncate,
                                            xSync,
                                            xFileSize,
                                            xLock,
                                            xUnlock,
                                            xCheckReservedLock,
                                            xFileControl,
                                            xSectorSize,
                                            xDeviceCharacteristics,
                                            xShmMap,
                                            xShmLock,
                                            xShmBarrier,
                                            xShmUnmap,
                                            xFetch,
                                            xUnfetch};

inline int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out) {
  auto* f = reinterpret_cast<FaultFile*>(file);
  f->real = reinterpret_cast<sqlite3_file*>(f + 1);
  f->onFullDisk = name && std::string(name).rfind(faults().fullUnder, 0) == 0;
  if (f->onFullDisk && faults().noHandles) {
    f->base.pMethods = nullptr;
    return SQLITE_CANTOPEN;
  }
  int code = realVfs()->xOpen(realVfs(), name, f->real, flags, out);
  f->base.pMethods = f->real->pMethods ? &kMethods : nullptr;
  return code;
}

}  // namespace detail

inline void installFaultVfs() {
  static sqlite3_vfs vfs = [] {
    detail::realVfs() = sqlite3_vfs_find(nullptr);
    sqlite3_vfs copy = *detail::realVfs();
    copy.zName = "faults";
    copy.szOsFile = static_cast<int>(sizeof(detail::FaultFile)) + detail::realVfs()->szOsFile;
    copy.xOpen = detail::xOpen;
    return copy;
  }();
  sqlite3_vfs_register(&vfs, 1);
}

}  // namespace dv::testing_faults
