// One open settings database: checked when opened, loaded once, then written one frame's changes
// at a time, each as one transaction, through statements kept for reuse. Only the store folder
// sees this header.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/store/memory_store.h"

namespace dv::engine {

// A refused database operation: damage when the file itself is not a sound store of ours, a full
// disk, or anything else (permissions, locks, handles, I/O), which says nothing about the file.
class SqliteError : public std::runtime_error {
 public:
  enum class Kind { Damage, DiskFull, Other };
  SqliteError(const std::string& what, Kind kind) : std::runtime_error(what), kind_(kind) {}
  bool damaged() const { return kind_ == Kind::Damage; }
  bool diskFull() const { return kind_ == Kind::DiskFull; }

 private:
  Kind kind_;
};

// Keys changed since the last commit: the value each holds now, or none when it was deleted.
using StoreChanges = std::map<std::string, std::optional<MemorySettingsStore::Value>, std::less<>>;

class SqliteFile {
 public:
  enum class Access {
    Write,  // opened or created, in WAL mode
    Read    // another process may be writing it
  };

  // Opens the file (creating it for Write); throws SqliteError when it cannot be opened, fails
  // its check or holds anything but a settings table. A read-only open of an empty file reads as
  // an empty store.
  explicit SqliteFile(const std::filesystem::path& path, Access access = Access::Write);

  MemorySettingsStore load() const;

  // Commits every change as one transaction, or none of them; throws SqliteError.
  void commit(const StoreChanges& changes);
  // Copies the write-ahead log into the database; costs a disk sync, so only at quiet moments.
  void checkpoint();

 private:
  struct Close {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
  };
  struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
  };
  using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

  [[noreturn]] void fail(int code) const;
  void check(int code) const;
  Statement prepare(const char* sql, unsigned flags = 0) const;
  std::string queryText(const char* sql) const;
  void checkIntegrity() const;
  bool checkSchema(Access access) const;
  void bind(sqlite3_stmt* statement, int index, int value) const;
  void bind(sqlite3_stmt* statement, int index, std::string_view value) const;
  void run(sqlite3_stmt* statement) const;
  void write(std::string_view key, const MemorySettingsStore::Value* value);
  void exec(const char* sql) const;

  std::unique_ptr<sqlite3, Close> db_;
  bool hasTable_ = true;
  Statement upsert_;
  Statement erase_;
};

}  // namespace dv::engine
