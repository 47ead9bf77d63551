/*
 * Keeps settings in a memory copy and writes each change through to an SQLite file when this
 * process may own it. Otherwise file_ stays null, the saves are loaded if they can be read, and
 * changes live in memory only. A damaged file is moved aside and replaced by a fresh one. Keys
 * whose write was refused wait in unsaved_ until a later save succeeds or the store is destroyed.
 */
#include "engine/store/sqlite_store.h"

#include <iostream>
#include <system_error>

#include "engine/store/data_folder.h"
#include "engine/store/sqlite_file.h"

namespace dv::engine {
namespace {

namespace fs = std::filesystem;

// += appends without a separator, giving settings.db-wal; the / operator would name a child of the
// file.
fs::path withSuffix(fs::path path, const std::string& suffix) { return path += suffix; }

fs::path freeAsidePath(const fs::path& file) {
  for (int n = 1;; ++n) {
    fs::path aside = withSuffix(file, ".damaged-" + std::to_string(n));
    std::error_code ec;
    // symlink_status does not follow links, so even a dangling link counts as a taken name. With
    // .damaged-1 and .damaged-2 present, the result ends in .damaged-3.
    if (!fs::exists(fs::symlink_status(aside, ec))) return aside;
  }
}

// Moves the file and its journal files beside it: a journal left behind would be replayed into
// the fresh store.
std::error_code moveAside(const fs::path& file, const fs::path& aside) {
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) return ec;
  for (const char* journal : {"-wal", "-shm"}) {
    fs::rename(withSuffix(file, journal), withSuffix(aside, journal), ec);
    // A missing journal is normal. Any other failure stops recovery before a fresh store could
    // open beside the old journal.
    if (ec && ec != std::errc::no_such_file_or_directory) return ec;
  }
  return {};
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(const fs::path& dir, std::function<void()> written)
    : path_(dir / "settings.db"),
      lock_(std::make_unique<FolderLock>()),
      written_(std::move(written)) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    fallBack(ec.message());
  } else {
    take(dir);
  }
}

// Writes only to a folder this process may write and no other copy holds.
void SqliteSettingsStore::take(const fs::path& dir) {
  // This check and the next come before the lock, because taking it may create a file in the
  // folder.
  if (isReadOnlyFolder(dir)) {
    return readOnly(false,
                    "the folder " + dir.string() + " is read-only, so changes will not be kept");
  }
  if (std::string problem = permissionProblem(path_); !problem.empty()) {
    return readOnly(false, problem + "; changes will not be kept");
  }
  switch (lock_->take(dir)) {
    case FolderLock::Outcome::Taken:
      break;
    case FolderLock::Outcome::HeldElsewhere:
      heldElsewhere_ = true;
      return readOnly(true, "another copy of the game is running with " + dir.string() +
                                ", so this copy keeps its changes in memory");
    case FolderLock::Outcome::Refused:
      return readOnly(true, "cannot take the lock " + (dir / FolderLock::kFileName).string() +
                                " (" + permissionProblem(dir / FolderLock::kFileName) +
                                "); changes will not be kept");
  }
  try {
    open();
  } catch (const SqliteError& error) {
    recover(error);
  }
}

SqliteSettingsStore::~SqliteSettingsStore() {
  // Keys enter unsaved_ only while file_ is open, so this retry does not reach a null file_.
  retryUnsaved();
  if (!unsaved_.empty()) {
    std::cerr << "settings: " << unsaved_.size() << " changes never reached " << path_.string()
              << " and are lost\n";
  }
}

void SqliteSettingsStore::setInt(std::string_view key, int value) {
  // Memory changes first: save() gets only the key, and write() reads the value back from memory.
  memory_.setInt(key, value);
  save(key);
}

void SqliteSettingsStore::setString(std::string_view key, std::string_view value) {
  memory_.setString(key, value);
  save(key);
}

void SqliteSettingsStore::deleteKey(std::string_view key) {
  // With the key gone from memory, find() returns null, which tells the file to delete the row.
  memory_.deleteKey(key);
  save(key);
}

void SqliteSettingsStore::checkpoint() {
  if (!file_) return;
  file_->checkpoint();
  if (written_) written_();
}

// Loads before taking the file, so a failure leaves the store empty and closed.
void SqliteSettingsStore::open() {
  auto file = std::make_unique<SqliteFile>(path_);
  memory_ = file->load();
  file_ = std::move(file);
}

void SqliteSettingsStore::recover(const SqliteError& error) {
  // Only a damaged file is moved; after any other error it stays where it is and this run uses
  // memory.
  if (!error.damaged()) return fallBack(error.what());
  fs::path aside = freeAsidePath(path_);
  if (std::error_code ec = moveAside(path_, aside)) {
    return fallBack(std::string(error.what()) + "; moving it aside failed: " + ec.message());
  }
  std::cerr << "settings: " << path_.string() << " is damaged (" << error.what()
            << "); moved it to " << aside.string() << " and started a fresh store\n";
  try {
    open();
  } catch (const SqliteError& again) {
    return fallBack(again.what());
  }
  // The folder changed: a copy of it elsewhere (IndexedDB) must not bring the damage back.
  if (written_) written_();
}

// Loads what the file holds, if it can be read, and leaves it as it is; says so in one line.
void SqliteSettingsStore::readOnly(bool othersWrite, const std::string& why) {
  // Immutable lets SQLite skip locking and change detection, which would give wrong reads beside
  // another writer.
  auto access = othersWrite ? SqliteFile::Access::Read : SqliteFile::Access::Immutable;
  std::error_code ec;
  std::string file = path_.string(), outcome;
  if (!fs::exists(path_, ec)) {
    outcome = "there are no saves at " + file + " yet";
  } else if (!isReadable(path_)) {
    outcome = file + " cannot be read, so the game starts without its saves";
  } else {
    try {
      // The temporary SqliteFile closes when this statement ends and file_ stays null, so later
      // saves stop at memory.
      memory_ = SqliteFile(path_, access).load();
      outcome = "the saves in " + file + " are loaded and the file is left as it is";
    } catch (const SqliteError& error) {
      outcome = file + " could not be read (" + error.what() + ") and is left as it is";
    }
  }
  std::cerr << "settings: " << why << "; " << outcome << "\n";
}

void SqliteSettingsStore::fallBack(const std::string& reason) {
  std::cerr << "settings: cannot use " << path_.string() << " (" << reason
            << "); settings are kept in memory until the game quits\n";
}

void SqliteSettingsStore::save(std::string_view key) {
  if (!file_) return;
  if (!write(key)) {
    // Only the key is kept. If writes of 3 and then 5 are refused, the retry finds 5 in memory and
    // saves that.
    unsaved_.emplace(key);
    return;
  }
  // Runs only after a successful write, when the file is accepting changes again.
  retryUnsaved();
  if (written_) written_();
}

// Says so once per run of refusals, not at every write of a busy frame.
bool SqliteSettingsStore::write(std::string_view key) {
  try {
    file_->write(key, memory_.find(key));
    return true;
  } catch (const SqliteError& error) {
    // save() adds the key after this test, so the first refusal finds the set empty and prints;
    // later ones and failed retries stay silent.
    if (unsaved_.empty()) {
      std::cerr << "settings: cannot save to " << path_.string() << " (" << error.what()
                << "); keeping changes in memory and retrying at the next write\n";
    }
    return false;
  }
}

void SqliteSettingsStore::retryUnsaved() {
  // Stops at the first refusal, leaving that key and those after it for the next attempt.
  auto it = unsaved_.begin();
  while (it != unsaved_.end() && write(*it)) it = unsaved_.erase(it);
}

}  // namespace dv::engine
