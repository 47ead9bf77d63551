#include "engine/store/sqlite_file.h"

#include <fstream>
#include <variant>

namespace dv::engine {
namespace {

// The value column keeps each value's own type, so text never reads back as a number; the check
// holds integers to the game's 32-bit range.
constexpr const char* kCreateTable =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL CHECK ("
    "typeof(value) = 'text' OR "
    "(typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647))) "
    "STRICT, WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kErase = "DELETE FROM settings WHERE key = ?1";

// Another running copy of the game may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 1000;

// Only a file that is there and not a sound database is damage; a file that cannot be opened
// (a dangling link, no handles left, no permission) or a full disk says nothing about it.
SqliteError::Kind kindOf(int code) {
  int primary = code & 0xff;
  if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return SqliteError::Kind::Damage;
  if (primary == SQLITE_FULL) return SqliteError::Kind::DiskFull;
  return SqliteError::Kind::Other;
}

constexpr auto kDamage = SqliteError::Kind::Damage;

// A folder or a pipe where the file should be is not a store; reading a pipe would never end.
bool isOtherThanAFile(const std::filesystem::path& path) {
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

// SQLite deletes the journal beside a file it cannot read, so such a file is refused before SQLite
// opens it, and is moved aside with its journal whole. An empty file is a database not begun yet.
bool hasForeignHeader(const std::filesystem::path& path) {
  constexpr std::string_view kHeader("SQLite format 3", 16);
  char header[kHeader.size()] = {};
  std::ifstream in(path, std::ios::binary);
  in.read(header, sizeof header);
  return in.gcount() > 0 && std::string_view(header, in.gcount()) != kHeader;
}

// SQLite's URI form of a path, which a read-only open needs for its parameter.
std::string readOnlyUri(const std::filesystem::path& path) {
  std::string uri = "file:";
  for (char c : path.string()) {
    if (c == '%' || c == '?' || c == '#') {
      constexpr char kHex[] = "0123456789abcdef";
      uri += {'%', kHex[(c >> 4) & 0xf], kHex[c & 0xf]};
    } else {
      uri += c;
    }
  }
  return uri + "?mode=ro";
}

std::string_view columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string_view(text, sqlite3_column_bytes(statement, column)) : "";
}

}  // namespace

SqliteFile::SqliteFile(const std::filesystem::path& path, Access access) {
  if (isOtherThanAFile(path)) throw SqliteError("it is not a regular file", kDamage);
  if (hasForeignHeader(path)) throw SqliteError("file is not a database", kDamage);
  sqlite3* db = nullptr;
  int code =
      access == Access::Write
          ? sqlite3_open_v2(path.c_str(), &db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr)
          : sqlite3_open_v2(readOnlyUri(path).c_str(), &db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  db_.reset(db);
  check(code);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  if (access != Access::Write) {
    checkIntegrity();
    hasTable_ = checkSchema(access);
    return;
  }
  if (queryText("PRAGMA journal_mode = WAL") != "wal") {
    throw SqliteError("it cannot use a write-ahead log", SqliteError::Kind::Other);
  }
  check(sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr));
  // A checkpoint syncs the disk; the game asks for one at scene loads instead of letting a
  // write during play trigger it. The threshold only bounds the log should no load come.
  check(sqlite3_exec(db, "PRAGMA wal_autocheckpoint = 4000", nullptr, nullptr, nullptr));
  checkIntegrity();
  checkSchema(access);
  upsert_ = prepare(kUpsert, SQLITE_PREPARE_PERSISTENT);
  erase_ = prepare(kErase, SQLITE_PREPARE_PERSISTENT);
}

void SqliteFile::checkpoint() {
  sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

MemorySettingsStore SqliteFile::load() const {
  MemorySettingsStore values;
  if (!hasTable_) return values;
  Statement rows = prepare("SELECT key, value FROM settings");
  int code;
  while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
    std::string_view key = columnText(rows.get(), 0);
    if (sqlite3_column_type(rows.get(), 1) == SQLITE_INTEGER) {
      values.setInt(key, sqlite3_column_int(rows.get(), 1));
    } else {
      values.setString(key, columnText(rows.get(), 1));
    }
  }
  if (code != SQLITE_DONE) fail(code);
  return values;
}

void SqliteFile::commit(const StoreChanges& changes) {
  exec("BEGIN IMMEDIATE");
  try {
    for (const auto& [key, value] : changes) write(key, value ? &*value : nullptr);
    exec("COMMIT");
  } catch (const SqliteError&) {
    // A failed COMMIT may leave the transaction open; the changes wait for the next try.
    if (!sqlite3_get_autocommit(db_.get()))
      sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void SqliteFile::exec(const char* sql) const {
  check(sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr));
}

void SqliteFile::write(std::string_view key, const MemorySettingsStore::Value* value) {
  sqlite3_stmt* statement = value ? upsert_.get() : erase_.get();
  bind(statement, 1, key);
  if (value) std::visit([&](const auto& v) { bind(statement, 2, v); }, *value);
  run(statement);
}

void SqliteFile::fail(int code) const {
  throw SqliteError(sqlite3_errmsg(db_.get()), kindOf(code));
}

void SqliteFile::check(int code) const {
  if (code != SQLITE_OK) fail(code);
}

SqliteFile::Statement SqliteFile::prepare(const char* sql, unsigned flags) const {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v3(db_.get(), sql, -1, flags, &statement, nullptr);
  Statement owned(statement);
  check(code);
  return owned;
}

// The first column of the first row, or empty when there is no row.
std::string SqliteFile::queryText(const char* sql) const {
  Statement statement = prepare(sql);
  int code = sqlite3_step(statement.get());
  if (code == SQLITE_DONE) return {};
  if (code != SQLITE_ROW) fail(code);
  return std::string(columnText(statement.get(), 0));
}

void SqliteFile::checkIntegrity() const {
  std::string verdict = queryText("PRAGMA quick_check");
  if (verdict != "ok") throw SqliteError("quick_check: " + verdict, kDamage);
}

// An empty file becomes a settings file (when it may be written; read-only it has no table);
// any other content must be exactly ours. Whether the table is there.
bool SqliteFile::checkSchema(Access access) const {
  std::string schema =
      queryText("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'settings'");
  if (schema == kCreateTable) return true;
  if (schema.empty() && queryText("SELECT count(*) FROM sqlite_schema") == "0") {
    if (access != Access::Write) return false;
    check(sqlite3_exec(db_.get(), kCreateTable, nullptr, nullptr, nullptr));
    return true;
  }
  throw SqliteError("it is not a settings file of this game", kDamage);
}

void SqliteFile::bind(sqlite3_stmt* statement, int index, int value) const {
  check(sqlite3_bind_int(statement, index, value));
}

// SQLITE_STATIC: the text outlives the statement's run, which ends before write() returns. A null
// pointer would bind NULL, so an empty view gets a real empty string.
void SqliteFile::bind(sqlite3_stmt* statement, int index, std::string_view value) const {
  const char* text = value.empty() ? "" : value.data();
  check(sqlite3_bind_text64(statement, index, text, value.size(), SQLITE_STATIC, SQLITE_UTF8));
}

void SqliteFile::run(sqlite3_stmt* statement) const {
  int code = sqlite3_step(statement);
  sqlite3_reset(statement);
  if (code != SQLITE_DONE) fail(code);
}

}  // namespace dv::engine
