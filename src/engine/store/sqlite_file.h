// One open settings database: checked when opened, loaded once, then written one key at a time
// through statements kept for reuse. Only the store folder sees this header.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/store/memory_store.h"

namespace dv::engine {

// A refused database operation; damaged() when the file itself is unusable.
class SqliteError : public std::runtime_error {
 public:
  SqliteError(const std::string& what, bool damaged)
      : std::runtime_error(what), damaged_(damaged) {}
  bool damaged() const { return damaged_; }

 private:
  bool damaged_;
};

class SqliteFile {
 public:
  enum class Access {
    Write,     // opened or created, in WAL mode
    Read,      // another process may be writing it
    Immutable  // nothing can change it: its folder or the file is read-only to us
  };

  // Opens the file (creating it for Write); throws SqliteError when it cannot be opened, fails
  // its check or holds anything but a settings table. A read-only open of an empty file reads as
  // an empty store.
  explicit SqliteFile(const std::filesystem::path& path, Access access = Access::Write);

  MemorySettingsStore load() const;

  // Commits the key's value, or its removal when `value` is null; throws SqliteError.
  void write(std::string_view key, const MemorySettingsStore::Value* value);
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

  std::unique_ptr<sqlite3, Close> db_;
  bool hasTable_ = true;
  Statement upsert_;
  Statement erase_;
};

}  // namespace dv::engine
