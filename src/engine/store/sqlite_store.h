// The game's settings store: settings.db in the data folder, read from an in-memory copy and
// written once a frame, each frame's changes as one transaction. It never throws and never
// wipes a file it merely could not use: a damaged file (one that is there and not a settings
// database of ours) is moved aside; a file or folder this process may not write, a full disk, or
// a folder another running copy holds, is read and left alone, and changes stay in memory.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store/memory_store.h"
#include "engine/store/sqlite_file.h"
#include "platform/settings_store.h"

namespace dv::engine {

class FolderLock;

class SqliteSettingsStore final : public SettingsStore {
 public:
  // Opens or creates settings.db in `dir`, creating the folder when it is missing. `written`
  // runs after every commit and checkpoint that reached the file (the browser build copies its
  // file system to IndexedDB there).
  explicit SqliteSettingsStore(const std::filesystem::path& dir,
                               std::function<void()> written = {});
  // Commits what is still pending.
  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  int getInt(std::string_view key) const override { return memory_.getInt(key); }
  std::string getString(std::string_view key) const override { return memory_.getString(key); }
  bool hasKey(std::string_view key) const override { return memory_.hasKey(key); }
  void setInt(std::string_view key, int value) override;
  void setString(std::string_view key, std::string_view value) override;
  void deleteKey(std::string_view key) override;

  // Writes every change since the last commit as one transaction; the engine calls it at the end
  // of each frame. A refused commit keeps the changes, which join the next frame's, so the file
  // only ever holds the state at the end of some frame.
  void commit();
  // Commits, then folds the write-ahead log into the file; the engine calls it at scene loads,
  // where a disk sync costs no frame.
  void checkpoint();

  // False when no file can be written, so changes last only as long as this object.
  bool persistent() const { return file_ != nullptr; }
  // True when another running copy of the game holds the folder.
  bool heldElsewhere() const { return heldElsewhere_; }
  // True when a file was there that could not be read.
  bool unread() const { return unread_; }
  // True once a commit has been refused this run.
  bool failedToSave() const { return everFailed_; }
  // Changes made but not yet in the file.
  std::size_t pending() const { return pending_.size(); }
  // What the player has not been told yet; taking them clears them.
  std::vector<SavesNotice> takeNotices() { return std::exchange(notices_, {}); }

 private:
  void take(const std::filesystem::path& dir);
  void open();
  void recover(const SqliteError& error);
  void readLive(const std::string& why);
  void readCopy(SavesNotice notice, const std::string& why);
  std::string loadedFrom(const std::function<MemorySettingsStore()>& load);
  void fallBack(const std::string& reason);
  void change(std::string_view key);
  void refused(const SqliteError& error);

  std::filesystem::path path_;
  std::unique_ptr<FolderLock> lock_;
  bool heldElsewhere_ = false;
  bool unread_ = false;
  bool failing_ = false;  // the last commit was refused
  bool everFailed_ = false;
  std::function<void()> written_;
  MemorySettingsStore memory_;
  std::unique_ptr<SqliteFile> file_;
  StoreChanges pending_;
  std::vector<SavesNotice> notices_;
};

}  // namespace dv::engine
