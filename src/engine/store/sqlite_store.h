// The game's settings store: settings.db in the data folder, read from an in-memory copy. It never
// throws: a damaged file is moved aside, and without a usable folder settings stay in memory.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/store/memory_store.h"
#include "platform/settings_store.h"

namespace dv::engine {

class SqliteError;
class SqliteFile;

class SqliteSettingsStore final : public SettingsStore {
 public:
  // Opens or creates settings.db in `dir`, creating the folder when it is missing.
  explicit SqliteSettingsStore(const std::filesystem::path& dir);
  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  int getInt(std::string_view key) const override { return memory_.getInt(key); }
  std::string getString(std::string_view key) const override { return memory_.getString(key); }
  bool hasKey(std::string_view key) const override { return memory_.hasKey(key); }
  void setInt(std::string_view key, int value) override;
  void setString(std::string_view key, std::string_view value) override;
  void deleteKey(std::string_view key) override;

  // Folds the write-ahead log into the file; the engine calls it at scene loads, where a disk
  // sync costs no frame.
  void checkpoint();

  // False when no file could be used, so settings last only as long as this object.
  bool persistent() const { return file_ != nullptr; }

 private:
  void open();
  void recover(const SqliteError& error);
  void fallBack(const std::string& reason);
  void save(std::string_view key);
  bool write(std::string_view key);
  void retryUnsaved();

  std::filesystem::path path_;
  MemorySettingsStore memory_;
  std::unique_ptr<SqliteFile> file_;
  // Keys whose last write the file refused; retried after the next write it takes.
  std::set<std::string, std::less<>> unsaved_;
};

}  // namespace dv::engine
