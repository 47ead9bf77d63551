#include "engine/store/sqlite_store.h"

#include <cstdlib>
#include <iostream>
#include <system_error>
#include <utility>

#include "engine/store/data_folder.h"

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

// A folder of this process only, in memory where the system has one, so that a full disk does
// not keep the saves from being read.
class PrivateFolder {
 public:
  PrivateFolder() {
    std::error_code ec;
    for (fs::path base : {fs::path("/dev/shm"), fs::temp_directory_path(ec)}) {
      std::string pattern = (base / "devriye-saves-XXXXXX").string();
      if (!base.empty() && mkdtemp(pattern.data())) {
        path_ = pattern;
        return;
      }
    }
    throw SqliteError("no private folder to read a copy in", SqliteError::Kind::Other);
  }
  ~PrivateFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void copyInto(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (ec)
    throw SqliteError("copying " + from.string() + ": " + ec.message(), SqliteError::Kind::Other);
}

// Reads the file with its write-ahead log through a copy of both: SQLite may replay a log only
// where it can write, which the folder of the saves may not allow. The copy is checked as the
// file itself would be.
MemorySettingsStore loadThroughCopy(const fs::path& file) {
  PrivateFolder folder;
  fs::path copy = folder.path() / "settings.db";
  copyInto(file, copy);
  std::error_code ec;
  if (fs::exists(withSuffix(file, "-wal"), ec)) {
    copyInto(withSuffix(file, "-wal"), withSuffix(copy, "-wal"));
  }
  return SqliteFile(copy).load();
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
  if (isReadOnlyFolder(dir)) {
    return readCopy(SavesNotice::NotWritable,
                    "the folder " + dir.string() + " is read-only, so changes will not be kept");
  }
  if (std::string problem = permissionProblem(path_); !problem.empty()) {
    return readCopy(SavesNotice::NotWritable, problem + "; changes will not be kept");
  }
  switch (lock_->take(dir)) {
    case FolderLock::Outcome::Taken:
      break;
    case FolderLock::Outcome::HeldElsewhere:
      heldElsewhere_ = true;
      return readLive("another copy of the game is running with " + dir.string() +
                      ", so the changes of this copy will not be kept");
    case FolderLock::Outcome::Refused:
      return readCopy(SavesNotice::NotWritable,
                      "cannot lock the folder " + dir.string() + "; changes will not be kept");
  }
  try {
    open();
  } catch (const SqliteError& error) {
    recover(error);
  }
}

SqliteSettingsStore::~SqliteSettingsStore() {
  commit();
  if (!pending_.empty()) {
    std::cerr << "settings: " << pending_.size() << " changes never reached " << path_.string()
              << " and are lost\n";
  }
}

void SqliteSettingsStore::setInt(std::string_view key, int value) {
  memory_.setInt(key, value);
  change(key);
}

void SqliteSettingsStore::setString(std::string_view key, std::string_view value) {
  memory_.setString(key, value);
  change(key);
}

void SqliteSettingsStore::deleteKey(std::string_view key) {
  memory_.deleteKey(key);
  change(key);
}

// The key's value as it is now; an earlier change of the same key in the frame is replaced.
void SqliteSettingsStore::change(std::string_view key) {
  if (!file_) return;
  const MemorySettingsStore::Value* value = memory_.find(key);
  auto entry = value ? std::optional(*value) : std::nullopt;
  if (auto it = pending_.find(key); it != pending_.end()) {
    it->second = std::move(entry);
  } else {
    pending_.emplace(std::string(key), std::move(entry));
  }
}

void SqliteSettingsStore::commit() {
  if (!file_ || pending_.empty()) return;
  try {
    file_->commit(pending_);
  } catch (const SqliteError& error) {
    return refused(error);
  }
  pending_.clear();
  if (failing_) {
    failing_ = false;
    std::cerr << "settings: " << path_.string() << " takes changes again; every kept change is "
              << "saved\n";
  }
  if (written_) written_();
}

// Says so once per run of refusals, not at every frame that retries.
void SqliteSettingsStore::refused(const SqliteError& error) {
  if (failing_) return;
  failing_ = true;
  everFailed_ = true;
  notices_.push_back(error.diskFull() ? SavesNotice::DiskFull : SavesNotice::WriteFailed);
  std::cerr << "settings: cannot save to " << path_.string() << " (" << error.what()
            << "); keeping changes in memory, in order, and retrying at every frame\n";
}

void SqliteSettingsStore::checkpoint() {
  commit();
  if (!file_ || failing_) return;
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
  if (!error.damaged()) {
    return readCopy(SavesNotice::NotWritable, "cannot write " + path_.string() + " (" +
                                                  error.what() + "), so changes will not be kept");
  }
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

// Another process writes the file: SQLite reads its log through that process's index.
void SqliteSettingsStore::readLive(const std::string& why) {
  notices_.push_back(SavesNotice::HeldElsewhere);
  std::string outcome =
      loadedFrom([&] { return SqliteFile(path_, SqliteFile::Access::Read).load(); });
  std::cerr << "settings: " << why << "; " << outcome << "\n";
}

void SqliteSettingsStore::readCopy(SavesNotice notice, const std::string& why) {
  std::string outcome = loadedFrom([&] { return loadThroughCopy(path_); });
  notices_.push_back(unread_ ? SavesNotice::Unread : notice);
  std::cerr << "settings: " << why << "; " << outcome << "\n";
}

// Loads what the file holds, if it can be read, and leaves it as it is; says how it went.
std::string SqliteSettingsStore::loadedFrom(const std::function<MemorySettingsStore()>& load) {
  std::error_code ec;
  std::string file = path_.string();
  if (!fs::exists(path_, ec)) return "there are no saves at " + file + " yet";
  unread_ = true;
  if (!isReadable(path_)) return file + " cannot be read, so the game starts without its saves";
  try {
    memory_ = load();
  } catch (const SqliteError& error) {
    return file + " could not be read (" + error.what() + ") and is left as it is";
  }
  unread_ = false;
  return "the saves in " + file + " are loaded and the file is left as it is";
}

void SqliteSettingsStore::fallBack(const std::string& reason) {
  std::error_code ec;
  unread_ = fs::exists(path_, ec);
  notices_.push_back(unread_ ? SavesNotice::Unread : SavesNotice::NotWritable);
  std::cerr << "settings: cannot use " << path_.string() << " (" << reason
            << "); settings are kept in memory until the game quits\n";
}

}  // namespace dv::engine
