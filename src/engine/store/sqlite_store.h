// The game's settings store: settings.db in the data folder, read from an in-memory copy. It never
// throws and never wipes a file it merely could not use: a damaged file (one that opens and is
// not a settings database of ours) is moved aside; a file or folder this process may not write,
// or a folder another running copy holds, is read and left alone, and changes stay in memory.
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

class FolderLock;
class SqliteError;
class SqliteFile;

class SqliteSettingsStore final : public SettingsStore {
 public:
  // Opens or creates settings.db in `dir`, creating the folder when it is missing. `written`
  // runs after every write and checkpoint that reached the file (the browser build copies its
  // file system to IndexedDB there).
  explicit SqliteSettingsStore(const std::filesystem::path& dir,
                               std::function<void()> written = {});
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
  // True when another running copy of the game holds the folder.
  bool heldElsewhere() const { return heldElsewhere_; }

 private:
  void take(const std::filesystem::path& dir);
  void open();
  void recover(const SqliteError& error);
  // `othersWrite`: another process may change the file while it is read.
  void readOnly(bool othersWrite, const std::string& why);
  void fallBack(const std::string& reason);
  void save(std::string_view key);
  bool write(std::string_view key);
  void retryUnsaved();

  std::filesystem::path path_;
  std::unique_ptr<FolderLock> lock_;
  bool heldElsewhere_ = false;
  std::function<void()> written_;
  MemorySettingsStore memory_;
  std::unique_ptr<SqliteFile> file_;
  // Keys whose last write the file refused; retried after the next write it takes.
  std::set<std::string, std::less<>> unsaved_;
};

}  // namespace dv::engine
