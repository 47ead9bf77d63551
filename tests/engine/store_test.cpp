/*
 * Checks how settings are kept. Tests that hold for either store run once against memory and once
 * against SQLite, and the later ones use real files in a temporary folder. Those write saves,
 * bring on some trouble such as a kill, damage, a refused write or a second holder, then open a
 * store on the same folder and compare values, messages and raw bytes. Children are forked
 * wherever a run must end without closing its store or must change limits or user for its whole
 * process. The last test covers how environment variables choose the data folder.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/data_dir.h"
#include "engine/store/data_folder.h"
#include "engine/store/memory_store.h"
#include "engine/store/sqlite_file.h"
#include "engine/store/sqlite_store.h"
#include "fault_vfs.h"
#include "temp_folder.h"

namespace dv::engine {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing_files::inChild;

// A file that cannot be opened gives an empty string, not a failure, so a comparison of two
// missing files would pass.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, so it is flushed and closed when the statement ends and the bytes are
// in place on return.
void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The += of a path adds text without a separator: "settings.db" and "-wal" give "settings.db-wal",
// where / would name a child of the file.
fs::path withSuffix(fs::path path, const std::string& suffix) { return path += suffix; }

// Counts line ends, so a last line without one is not counted.
long lineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

class StoreDir : public testing_files::TempFolderTest {
 protected:
  fs::path file() const { return dir_ / "settings.db"; }
};

// The behaviour both stores share; the SQLite store is also checked as a new launch reads it.
enum class Kind { kMemory, kSqlite };

class StoreSemantics : public StoreDir, public testing::WithParamInterface<Kind> {
 protected:
  // The base goes first because reopen() opens the SQLite store in its folder.
  void SetUp() override {
    StoreDir::SetUp();
    reopen();
  }

  SettingsStore& store() { return *store_; }

  // The memory store has no later launch, so it keeps its one object.
  SettingsStore& reopen() {
    if (GetParam() == Kind::kMemory && store_) return *store_;
    // Closes the old store before the next is built. Assigning straight away would build the new
    // one while the old still held the folder, and the new one would then keep its changes only in
    // memory.
    store_.reset();
    if (GetParam() == Kind::kMemory) {
      store_ = std::make_unique<MemorySettingsStore>();
    } else {
      store_ = std::make_unique<SqliteSettingsStore>(dir_);
    }
    return *store_;
  }

  // The check runs twice, the second time on the store reopen() returns, so it must only read.
  template <class Check>
  void checkNowAndAfterReopening(Check check) {
    {
      SCOPED_TRACE("as written");
      check(store());
    }
    SCOPED_TRACE("after reopening");
    check(reopen());
  }

  std::unique_ptr<SettingsStore> store_;
};

// A key holds one value of one type, and the last write decides which. "was text" goes from "x" to
// the number 0, so it reads as "" and 0; those equal the missing values, and only hasKey tells it
// from a key never written.
TEST_P(StoreSemantics, ReadingAKeyAsTheOtherTypeReadsTheMissingValue) {
  store().setInt("count", 5);
  store().setString("digits", "42");
  store().setString("was text", "x");
  store().setInt("was text", 0);
  store().setInt("was number", 9);
  store().setString("was number", "");
  checkNowAndAfterReopening([](SettingsStore& s) {
    EXPECT_EQ(s.getInt("count"), 5);
    EXPECT_EQ(s.getString("count"), "");
    EXPECT_EQ(s.getString("digits"), "42");
    EXPECT_EQ(s.getInt("digits"), 0);
    EXPECT_EQ(s.getString("was text"), "");
    EXPECT_TRUE(s.hasKey("was text"));
    EXPECT_EQ(s.getInt("was number"), 0);
    EXPECT_TRUE(s.hasKey("was number"));
    EXPECT_EQ(s.getInt("never written"), 0);
    EXPECT_EQ(s.getString("never written"), "");
    EXPECT_FALSE(s.hasKey("never written"));
  });
}

TEST_P(StoreSemantics, DeletedKeysAreGoneAndOthersStay) {
  store().setInt("number", 3);
  store().setString("text", "t");
  store().setInt("other", 4);
  store().deleteKey("number");
  store().deleteKey("text");
  // Deleting an absent key must do nothing. "again" then goes through number, deleted and text, so
  // a leftover of the number would show.
  store().deleteKey("never written");
  store().setInt("again", 1);
  store().deleteKey("again");
  store().setString("again", "back");
  checkNowAndAfterReopening([](SettingsStore& s) {
    EXPECT_FALSE(s.hasKey("number"));
    EXPECT_EQ(s.getInt("number"), 0);
    EXPECT_FALSE(s.hasKey("text"));
    EXPECT_EQ(s.getString("text"), "");
    EXPECT_EQ(s.getInt("other"), 4);
    EXPECT_EQ(s.getString("again"), "back");
  });
}

TEST_P(StoreSemantics, AwkwardTextRoundTripsAsValueAndAsKey) {
  // The text with a zero byte needs its length given, 3 + 1 + 6 = 10, or the string would stop
  // after "nul".
  const std::vector<std::string> texts = {
      "",
      "it's \"quoted\"",
      "Şehir İçi ğüö",
      "'); DROP TABLE settings; --",
      std::string("nul\0inside", 10),
      std::string(100000, 'x'),
  };
  for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
    // Each text is used both ways: as the value of "text0", "text1" and so on, and as a key whose
    // number is its index.
    store().setString("text" + std::to_string(i), texts[i]);
    store().setInt(texts[i], i);
  }
  checkNowAndAfterReopening([&](SettingsStore& s) {
    for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
      // Cut to 40 bytes, since one of the texts is 100000 long.
      SCOPED_TRACE(texts[i].substr(0, 40));
      EXPECT_EQ(s.getString("text" + std::to_string(i)), texts[i]);
      EXPECT_EQ(s.getInt(texts[i]), i);
    }
  });
}

// A sum outside the int range stops at its nearer end: INT_MAX - 1 plus 5 gives INT_MAX. The last
// two cases cross nearly the whole range yet have a sum that fits, -1, so they must not be
// clamped.
TEST_P(StoreSemantics, AddIntSaturatesAtTheIntRange) {
  struct Case {
    std::optional<int> start;
    int delta;
    int expected;
  };
  const Case cases[] = {
      {std::nullopt, 7, 7},
      {std::nullopt, INT_MIN, INT_MIN},
      {40, 2, 42},
      {5, -8, -3},
      {INT_MAX - 1, 5, INT_MAX},
      {INT_MAX, INT_MAX, INT_MAX},
      {INT_MIN + 1, -5, INT_MIN},
      {INT_MIN, INT_MIN, INT_MIN},
      {INT_MAX, INT_MIN, -1},
      {INT_MIN, INT_MAX, -1},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    std::string key = "balance" + std::to_string(i);
    // Without a start the key is left unwritten, and addInt must count from 0.
    if (c.start) store().setInt(key, *c.start);
    EXPECT_EQ(store().addInt(key, c.delta), c.expected) << key;
  }
  checkNowAndAfterReopening([&](SettingsStore& s) {
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      EXPECT_EQ(s.getInt("balance" + std::to_string(i)), cases[i].expected) << i;
    }
  });
}

INSTANTIATE_TEST_SUITE_P(BothStores, StoreSemantics, testing::Values(Kind::kMemory, Kind::kSqlite),
                         [](const testing::TestParamInfo<Kind>& info) {
                           return info.param == Kind::kMemory ? "Memory" : "Sqlite";
                         });

using SqliteStoreTest = StoreDir;

TEST_F(SqliteStoreTest, ReadsWhatAnotherProcessWrote) {
  {
    // The block closes this store before the child opens the folder; otherwise the child would
    // find it held and could not write.
    SqliteSettingsStore store(dir_);
    store.setString("gone", "soon");
  }
  int code = inChild([&]() -> int {
    SqliteSettingsStore store(dir_);
    store.setInt("level", 3);
    store.setString("city", "İzmir");
    store.deleteKey("gone");
    store.commit();  // as the frame's end does
    // Leaves the store open, as a game that crashes would.
    _exit(store.persistent() ? 0 : 1);
  });
  ASSERT_EQ(code, 0);

  SqliteSettingsStore store(dir_);
  EXPECT_EQ(store.getInt("level"), 3);
  EXPECT_EQ(store.getString("city"), "İzmir");
  EXPECT_FALSE(store.hasKey("gone"));
}

// Round `round` writes key i with a value only that round writes: numbers and text alternate.
void writeIndexed(SettingsStore& store, int round, int i) {
  // The value carries the round, so one left by an earlier round cannot pass for a new one: in
  // round 2, k40 holds 2000040 and k41 holds "2/41".
  std::string key = "k" + std::to_string(i);
  if (i % 2 == 0) {
    store.setInt(key, round * 1000000 + i);
  } else {
    store.setString(key, std::to_string(round) + "/" + std::to_string(i));
  }
}

// Mirrors writeIndexed; the two must build keys and values alike.
void expectIndexed(const SettingsStore& store, int round, int i) {
  std::string key = "k" + std::to_string(i);
  if (i % 2 == 0) {
    EXPECT_EQ(store.getInt(key), round * 1000000 + i) << key;
  } else {
    EXPECT_EQ(store.getString(key), std::to_string(round) + "/" + std::to_string(i)) << key;
  }
}

// A child writes key after key, one a frame, reporting each index once its frame was committed,
// and is killed after `acks` reports; returns the last index it reported.
int writeUntilKilled(const fs::path& dir, int round, int acks) {
  // The pipe carries the acknowledgements: an index is in it only if the commit before it
  // returned.
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    SqliteSettingsStore store(dir);
    // If the store cannot save, the loop ends at once and nothing is reported, so the caller gets
    // -1.
    for (int i = 0; store.persistent(); ++i) {
      writeIndexed(store, round, i);
      store.commit();
      if (write(fds[1], &i, sizeof i) != sizeof i) break;
    }
    _exit(1);
  }
  // The parent must give up its own write end, or the last read loop would wait for ever instead
  // of seeing the end of the pipe.
  close(fds[1]);
  int last = -1;
  int index = 0;
  for (int n = 0; n < acks && read(fds[0], &index, sizeof index) == sizeof index; ++n) {
    last = index;
  }
  kill(pid, SIGKILL);
  // Once reaped, the child writes nothing more. The loop after this takes the reports still in the
  // pipe, which count as acknowledged too, and ends when the pipe is empty.
  waitpid(pid, nullptr, 0);
  while (read(fds[0], &index, sizeof index) == sizeof index) last = index;
  close(fds[0]);
  return last;
}

// All rounds share one folder, so each later one writes over what the killed runs before it left.
TEST_F(SqliteStoreTest, KilledWriterLosesNoAcknowledgedWrite) {
  const int ackCounts[] = {1, 40, 400};
  for (int round = 0; round < static_cast<int>(std::size(ackCounts)); ++round) {
    SCOPED_TRACE("killed after " + std::to_string(ackCounts[round]) + " writes");
    int last = writeUntilKilled(dir_, round, ackCounts[round]);
    // Indexes start at 0, so 40 reports mean a last index of at least 39; it may be higher, as the
    // child runs on until the signal lands.
    ASSERT_GE(last, ackCounts[round] - 1);

    testing::internal::CaptureStderr();
    SqliteSettingsStore store(dir_);
    // A store left by a killed run is not damaged and must open without a word.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(store.persistent());
    for (int i = 0; i <= last; ++i) expectIndexed(store, round, i);
  }
}

// What a damaged file looked like, to show it was moved aside untouched.
std::string snapshot(const fs::path& path) {
  // A folder has no bytes to read, so a fixed marker stands for it.
  return fs::is_directory(path) ? "<folder>" : readFile(path);
}

// The search resumes at the start of the replacement, so `to` must not contain `from` or the loop
// would not end. The callers' pairs have equal lengths, "settings" and "sessions" 8, "value" and
// "price" 5, so nothing in the database file shifts: it stays well formed and only its names are
// foreign.
void replaceAll(const fs::path& file, const std::string& from, const std::string& to) {
  std::string bytes = readFile(file);
  for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at)) {
    bytes.replace(at, from.size(), to);
  }
  writeFile(file, bytes);
}

// Keeps the size and fills in a fixed pattern, 7, 138, 13 and so on, the same in each run. The
// header SQLite looks for at the start is gone.
void overwriteWithGarbage(const fs::path& file) {
  std::string garbage(fs::file_size(file), '\0');
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 131 + 7);
  writeFile(file, garbage);
}

// `apply` gets the path of settings.db at a moment when no store has it open.
struct Damage {
  const char* name;
  void (*apply)(const fs::path& file);
};

const Damage kDamages[] = {
    {"garbage over the file", overwriteWithGarbage},
    {"cut in half", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }},
    {"another program's table",
     [](const fs::path& file) { replaceAll(file, "settings", "sessions"); }},
    {"other columns", [](const fs::path& file) { replaceAll(file, "value", "price"); }},
    {"a folder in its place",
     [](const fs::path& file) {
       // A folder cannot be created while a file has that name.
       fs::remove(file);
       fs::create_directory(file);
     }},
};

TEST_F(SqliteStoreTest, DamagedFileIsMovedAsideAndAFreshStoreUsed) {
  std::vector<std::pair<fs::path, std::string>> moved;
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    {
      SqliteSettingsStore store(dir_);
      // Also shows that the fresh store left by the round before takes writes, since the rounds
      // share the folder.
      store.setInt("kept", 7);
    }
    damage.apply(file());
    std::string damaged = snapshot(file());
    // Files set aside earlier stay where they are, so the number goes up by one each round:
    // ".damaged-1", then ".damaged-2".
    fs::path aside = withSuffix(file(), ".damaged-" + std::to_string(moved.size() + 1));

    testing::internal::CaptureStderr();
    {
      SqliteSettingsStore store(dir_);
      std::string message = testing::internal::GetCapturedStderr();
      EXPECT_THAT(message, AllOf(HasSubstr(file().string()), HasSubstr(aside.string())));
      EXPECT_EQ(lineCount(message), 1) << message;
      EXPECT_TRUE(store.persistent());
      EXPECT_FALSE(store.hasKey("kept"));
      store.setInt("fresh", 1);
    }
    EXPECT_EQ(snapshot(aside), damaged);
    SqliteSettingsStore reopened(dir_);
    EXPECT_EQ(reopened.getInt("fresh"), 1);
    moved.emplace_back(aside, damaged);
  }
  // Looks at all of them once more at the end, as a later move could have written over an earlier
  // one.
  for (const auto& [aside, damaged] : moved) EXPECT_EQ(snapshot(aside), damaged) << aside;
}

TEST_F(SqliteStoreTest, DamagedFileIsMovedAsideWithItsJournal) {
  // _exit skips the store's destructor. A clean close would let SQLite fold the log into the main
  // file and delete it, leaving no journal to move.
  ASSERT_EQ(inChild([&]() -> int {
              SqliteSettingsStore store(dir_);
              store.setInt("only in the journal", 1);
              _exit(0);
            }),
            0);
  overwriteWithGarbage(file());
  const char* const parts[] = {"", "-wal", "-shm"};
  std::vector<std::string> before;
  for (const char* part : parts) before.push_back(readFile(withSuffix(file(), part)));
  // Without this the test could pass on nothing, as a missing log reads as empty both before and
  // after.
  ASSERT_FALSE(before[1].empty());

  testing::internal::CaptureStderr();
  SqliteSettingsStore store(dir_);
  testing::internal::GetCapturedStderr();

  // The ending goes after the new name, as in "settings.db.damaged-1-wal", which is where SQLite
  // looks for the log of a database called "settings.db.damaged-1".
  fs::path aside = withSuffix(file(), ".damaged-1");
  for (std::size_t i = 0; i < std::size(parts); ++i) {
    EXPECT_EQ(readFile(withSuffix(aside, parts[i])), before[i]) << parts[i];
  }
}

// The browser copies the folder to IndexedDB when told, once per commit: each time, the file must
// already hold the frame's changes, and a damaged file must already be set aside.
TEST_F(SqliteStoreTest, WrittenRunsOnceTheFolderHoldsEachChange) {
  std::vector<int> seen;  // "score" as the file holds it at each call
  auto written = [&] {
    // Opens the file on its own instead of asking the store, whose memory could be ahead of what
    // was written.
    seen.push_back(SqliteFile(file(), SqliteFile::Access::Read).load().getInt("score"));
  };
  {
    SqliteSettingsStore store(dir_, written);
    // Two changes before one commit make one call, which sees only the 3.
    store.setInt("score", 1);
    store.setInt("score", 3);
    store.commit();
    EXPECT_EQ(store.addInt("score", 4), 7);
    store.commit();
    store.commit();  // nothing changed: nothing to copy
    store.deleteKey("score");
    store.checkpoint();
  }
  // 3 and 7 come from the first two commits and nothing from the third. The two zeros follow the
  // delete, from checkpoint() and the closing of the store together; a missing key reads as 0.
  EXPECT_EQ(seen, (std::vector<int>{3, 7, 0, 0}));
  overwriteWithGarbage(file());
  seen.clear();
  testing::internal::CaptureStderr();
  SqliteSettingsStore fresh(dir_, written);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(seen, (std::vector<int>{0})) << "the fresh store is in place when told";
}

TEST_F(SqliteStoreTest, FolderThatCannotBeMadeFallsBackToMemory) {
  // A plain file as the parent stops the folder being made even for root, which permissions would
  // not.
  writeFile(dir_ / "blocker", "a file where the folder should be");
  fs::path folder = dir_ / "blocker" / "devriye";

  testing::internal::CaptureStderr();
  SqliteSettingsStore store(folder);
  store.setInt("score", 10);
  EXPECT_EQ(store.addInt("score", 5), 15);
  store.setString("name", "Ayşe");
  // Taken after the writes, so the single line also shows that writing to the fallback adds no
  // further messages.
  std::string message = testing::internal::GetCapturedStderr();

  EXPECT_FALSE(store.persistent());
  EXPECT_THAT(message, HasSubstr((folder / "settings.db").string()));
  EXPECT_EQ(lineCount(message), 1) << message;
  EXPECT_EQ(store.getInt("score"), 15);
  EXPECT_EQ(store.getString("name"), "Ayşe");
  EXPECT_EQ(readFile(dir_ / "blocker"), "a file where the folder should be");
}

// While alive, no file of this process may grow, as when the disk is full.
class FullDisk {
 public:
  // Only the soft limit drops to 0. The hard limit stays, so the destructor may raise the soft one
  // again without privileges. The limit covers the whole process, so this belongs in a child.
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit full = saved_;
    full.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &full);
  }
  ~FullDisk() { setrlimit(RLIMIT_FSIZE, &saved_); }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit saved_{};
};

// Reads until the pipe ends, so every write end must be closed first, the caller's own included.
std::string drain(int fd) {
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  return text;
}

TEST_F(SqliteStoreTest, RefusedWritesStayInMemoryAndAreSavedLater) {
  {
    SqliteSettingsStore store(dir_);
    store.setInt("kept", 1);
    store.setInt("dropped", 2);
  }
  int errors[2];
  ASSERT_EQ(pipe(errors), 0);
  int code = inChild([&]() -> int {
    // The file size limit does not apply to pipes, so refusals can still be reported while
    // FullDisk is alive.
    dup2(errors[1], STDERR_FILENO);
    close(errors[0]);
    close(errors[1]);
    // Going over the limit raises SIGXFSZ, which by default kills the process; ignored, it lets
    // the write fail with an error the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    {
      SqliteSettingsStore store(dir_);
      // Declared after the store and so destroyed before it: the limit is lifted by the time the
      // store closes, and that close must save the counter.
      FullDisk full;
      store.setInt("counter", 5);
      store.commit();
    }
    SqliteSettingsStore store(dir_);
    if (store.getInt("counter") != 5) return 2;  // closing the store did not save it
    {
      // Here the store outlives the limit, so the refused changes wait in an open store for a
      // later commit.
      FullDisk full;
      store.setString("name", "Ayşe");
      store.deleteKey("dropped");
      store.commit();
      if (store.getString("name") != "Ayşe" || store.hasKey("dropped")) return 3;
    }
    store.setInt("after", 6);
    store.commit();
    _exit(0);  // nothing but the commit of "after" may have saved the refused ones
  });
  close(errors[1]);
  // The child has already ended, so all it wrote had to fit in the pipe's buffer.
  std::string message = drain(errors[0]);
  close(errors[0]);
  ASSERT_EQ(code, 0) << message;
  EXPECT_THAT(message, HasSubstr(file().string()));
  EXPECT_EQ(lineCount(message), 4) << message;  // each refusal, and each recovery

  SqliteSettingsStore store(dir_);
  EXPECT_EQ(store.getInt("kept"), 1);
  EXPECT_EQ(store.getInt("counter"), 5);
  EXPECT_EQ(store.getString("name"), "Ayşe");
  EXPECT_FALSE(store.hasKey("dropped"));
  EXPECT_EQ(store.getInt("after"), 6);
}

// When the tests run as root, which may read and write anything, an unprivileged account plays
// the user and root plays the other user who left files behind.
constexpr uid_t kNobody = 65534;
bool asRoot() { return geteuid() == 0; }

// `code` is what the child returned, 99 if it could not give up root, or -1 if there was no pipe.
struct ChildRun {
  int code;
  std::string errors;  // what it wrote on standard error
};

// Runs `child` in a forked process as the player, gathering its standard error.
ChildRun asPlayer(const std::function<int()>& child) {
  int errors[2];
  if (pipe(errors) != 0) return {-1, "no pipe"};
  int code = inChild([&]() -> int {
    dup2(errors[1], STDERR_FILENO);
    close(errors[0]);
    close(errors[1]);
    // The group goes first, because after setuid the process no longer has the right to change it.
    // Neither can be undone, hence the child.
    if (asRoot() && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) return 99;
    return child();
  });
  close(errors[1]);
  std::string text = drain(errors[0]);
  close(errors[0]);
  return {code, text};
}

// The player may use the file (as root: it is handed to the unprivileged account).
void giveToPlayer(const fs::path& path) {
  // When the tests do not run as root, the player is the account that made the file, and nothing
  // needs changing.
  if (asRoot()) {
    ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
  }
}

// Puts the folder's mode back for the clean-up, however the test ends.
class ModeGuard {
 public:
  ModeGuard(fs::path path, fs::perms mode) : path_(std::move(path)) {
    fs::permissions(path_, mode);
  }
  // Sets full owner rights, not the mode found at the start: deleting what is in a folder takes
  // write and search permission on it.
  ~ModeGuard() { fs::permissions(path_, fs::perms::owner_all); }
  ModeGuard(const ModeGuard&) = delete;
  ModeGuard& operator=(const ModeGuard&) = delete;

 private:
  fs::path path_;
};

// Writes the saves the player had before the trouble.
void writeSaves(const fs::path& dir) {
  // There is no commit here; the saves reach the file when the store closes on return.
  SqliteSettingsStore store(dir);
  store.setInt("coin", 1500);
  store.setString("name", "Ayşe");
}

// The player's run on a store it may only read: it sees the saves, its changes stay in memory.
int playOnReadOnlyStore(const fs::path& dir, bool savesVisible) {
  // The result tells which expectation failed: 1 if the store claims to save, 2 if the saves were
  // seen or not seen against `savesVisible`, 3 if a change did not even hold in memory.
  SqliteSettingsStore store(dir);
  if (store.persistent()) return 1;
  if (savesVisible != (store.getInt("coin") == 1500 && store.getString("name") == "Ayşe")) return 2;
  store.setInt("coin", 5);
  return store.getInt("coin") == 5 ? 0 : 3;
}

TEST_F(SqliteStoreTest, AFileOfAnotherUserIsLeftWhereItIsAndSaidHowToFix) {
  writeSaves(dir_);
  std::string before = readFile(file());
  // With the folder open to all, the player could rename the file or put a new one there, so the
  // store has to leave it alone of its own accord.
  ModeGuard open(dir_, fs::perms::all);
  // Left by a run with sudo: root's, and only root may read it (as another user: no one may).
  fs::permissions(file(),
                  asRoot() ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::none);

  ChildRun run = asPlayer([&] { return playOnReadOnlyStore(dir_, false); });
  EXPECT_EQ(run.code, 0) << run.errors;
  EXPECT_EQ(lineCount(run.errors), 1) << run.errors;
  EXPECT_THAT(run.errors, AllOf(HasSubstr(file().string()), HasSubstr("owner"),
                                HasSubstr(asRoot() ? "mode 0600" : "mode 0000"), HasSubstr("chown"),
                                HasSubstr("chmod u+rw")));
  // The owner needs read permission back before the bytes can be compared.
  fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(readFile(file()), before) << "the saves are neither moved nor written over";
  EXPECT_FALSE(fs::exists(withSuffix(file(), ".damaged-1")));
}

TEST_F(SqliteStoreTest, AReadOnlyFolderLoadsEverySaveAndKeepsChangesInMemory) {
  writeSaves(dir_);
  std::string before = readFile(file());
  // The file itself is the player's, so the folder's mode alone stands in the way of writing.
  giveToPlayer(file());
  {
    // The rights for others matter when root runs the tests, as the player is then a stranger to
    // the folder. The guard's block ends before the store is opened again below.
    ModeGuard readOnly(dir_, fs::perms::owner_read | fs::perms::owner_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    ChildRun run = asPlayer([&] { return playOnReadOnlyStore(dir_, true); });
    EXPECT_EQ(run.code, 0) << run.errors;
    EXPECT_EQ(lineCount(run.errors), 1) << run.errors;
    EXPECT_THAT(run.errors, AllOf(HasSubstr("read-only"), HasSubstr("will not be kept")));
  }
  EXPECT_EQ(readFile(file()), before);
  SqliteSettingsStore store(dir_);
  EXPECT_EQ(store.getInt("coin"), 1500);
}

TEST_F(SqliteStoreTest, ASecondCopyOnTheFolderReadsButKeepsItsChangesInMemory) {
  // Held in an optional so that reset() can close it partway through the test.
  std::optional<SqliteSettingsStore> first(std::in_place, dir_);
  first->setInt("coin", 100);
  first->commit();
  {
    testing::internal::CaptureStderr();
    SqliteSettingsStore second(dir_);
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_THAT(message, AllOf(HasSubstr("another copy"), HasSubstr(dir_.string())));
    EXPECT_EQ(lineCount(message), 1) << message;
    EXPECT_TRUE(second.heldElsewhere());
    EXPECT_FALSE(second.persistent());
    EXPECT_EQ(second.getInt("coin"), 100);
    second.setInt("coin", 5);
    // The first copy goes on writing while the second is open, and this change must still be
    // saved.
    first->setInt("level", 2);
  }
  int code = inChild([&] {
    testing::internal::CaptureStderr();
    SqliteSettingsStore other(dir_);
    return other.heldElsewhere() && !other.persistent() ? 0 : 1;
  });
  EXPECT_EQ(code, 0) << "another process is kept out too";
  // Closing the first copy frees the folder, so the next store may hold it and write.
  first.reset();
  SqliteSettingsStore later(dir_);
  EXPECT_FALSE(later.heldElsewhere());
  EXPECT_EQ(later.getInt("coin"), 100) << "the second copy wrote nothing";
  EXPECT_EQ(later.getInt("level"), 2);
}

// A store under some trouble, in a child process: what it does to the folder beforehand, and how
// the store is opened under it; only real damage may move a store aside.
struct Trouble {
  const char* name;
  void (*apply)(const fs::path& file);
  int (*open)(const fs::path& dir);  // 0 when the store opened as it should under the trouble
  bool movedAside;
};

int openPlainly(const fs::path& dir) {
  SqliteSettingsStore store(dir);
  return store.persistent() ? 0 : 1;
}

// Passes when the store opened but admits that it will not save.
int openNotWritable(const fs::path& dir) {
  SqliteSettingsStore store(dir);
  return !store.persistent() ? 0 : 1;
}

void leaveAsItIs(const fs::path&) {}

const Trouble kTroubles[] = {
    {"garbage over the file", overwriteWithGarbage, openPlainly, true},
    {"another program's table",
     [](const fs::path& file) { replaceAll(file, "settings", "sessions"); }, openPlainly, true},
    {"a pipe in its place",
     [](const fs::path& file) {
       // Opening a pipe that has no writer blocks by default, so a store that simply opened and
       // read it would hang here.
       fs::remove(file);
       mkfifo(file.c_str(), 0600);
     },
     openPlainly, true},
    {"a dangling link in its place",
     [](const fs::path& file) {
       // The link leads into a folder that does not exist, so no file can be created through it
       // either.
       fs::remove(file);
       fs::create_symlink(file.parent_path() / "gone" / "settings.db", file);
     },
     openNotWritable, false},
    {"no file handles left", leaveAsItIs,
     [](const fs::path& dir) {
       testing_faults::installFaultVfs();
       testing_faults::faults().noHandles = true;
       testing_faults::faults().fullUnder = dir.string();
       return openNotWritable(dir);
     },
     false},
    {"a full disk", leaveAsItIs,
     [](const fs::path& dir) {
       testing_faults::installFaultVfs();
       testing_faults::faults().full = true;
       testing_faults::faults().fullUnder = dir.string();
       SqliteSettingsStore store(dir);
       // Read through a copy elsewhere: every save is there.
       return !store.persistent() && store.getInt("kept") == 7 ? 0 : 1;
     },
     false},
    {"a file of another user",
     [](const fs::path& file) {
       fs::permissions(file.parent_path(), fs::perms::all);
       fs::permissions(file,
                       asRoot() ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::none);
     },
     [](const fs::path& dir) {
       // Root could read the file whatever its mode, so the child gives up root before the store
       // opens.
       if (asRoot() && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) return 99;
       return openNotWritable(dir);
     },
     false},
    {"the folder held by another copy", leaveAsItIs,
     [](const fs::path& dir) {
       // A lock taken with flock belongs to the open descriptor, so this one shuts out the store
       // even within the same process. It is left open and goes when the child exits.
       int other = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
       if (flock(other, LOCK_EX) != 0) return 2;
       SqliteSettingsStore store(dir);
       return store.heldElsewhere() && store.getInt("kept") == 7 ? 0 : 1;
     },
     false},
};

TEST_F(SqliteStoreTest, OnlyRealDamageMovesAStoreAside) {
  for (const Trouble& trouble : kTroubles) {
    SCOPED_TRACE(trouble.name);
    // Starts each trouble on an empty slate, so a file moved aside is called ".damaged-1" every
    // time; the store makes the folder again.
    fs::remove_all(dir_);
    {
      SqliteSettingsStore store(dir_);
      store.setInt("kept", 7);
    }
    trouble.apply(file());
    // Looks at the entry itself and does not follow a link. Only a regular file is read, as
    // reading the pipe would block.
    bool regular = fs::is_regular_file(fs::symlink_status(file()));
    std::string before = regular ? readFile(file()) : "";
    // In a child, the injected faults, the dropped user and the lock all end with the trouble that
    // set them up.
    int code = inChild([&] {
      freopen("/dev/null", "w", stderr);
      return trouble.open(dir_);
    });
    EXPECT_EQ(code, 0);
    fs::path aside = withSuffix(file(), ".damaged-1");
    // Without symlink_status, a dangling link that had been moved aside would count as not
    // existing.
    EXPECT_EQ(fs::exists(fs::symlink_status(aside)), trouble.movedAside);
    if (regular) {
      EXPECT_EQ(readFile(trouble.movedAside ? aside : file()), before);
    }
    if (!trouble.movedAside) {
      EXPECT_TRUE(fs::exists(fs::symlink_status(file())));
    }
  }
}

// A killed run leaves its last commits in the log; a run that may not write must still see them.
TEST_F(SqliteStoreTest, AStoreThatCannotBeWrittenIsReadWithItsLog) {
  // Leaving by _exit keeps the last commit in the log, where a clean close would have folded it
  // into the main file.
  ASSERT_EQ(inChild([&]() -> int {
              SqliteSettingsStore store(dir_);
              store.setInt("coin", 4242);
              store.setString("name", "Ayşe");
              store.commit();
              _exit(0);
            }),
            0);
  ASSERT_GT(fs::file_size(withSuffix(file(), "-wal")), 0u);
  std::vector<std::string> before;
  for (const char* part : {"", "-wal", "-shm"}) {
    before.push_back(readFile(withSuffix(file(), part)));
    // The player owns all three files, so only the folder's mode keeps the store from writing.
    giveToPlayer(withSuffix(file(), part));
  }
  ModeGuard readOnly(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                               fs::perms::others_exec);
  ChildRun run = asPlayer([&] {
    SqliteSettingsStore store(dir_);
    std::vector<SavesNotice> told = store.takeNotices();
    if (store.persistent() || store.unread()) return 1;
    // Exactly one notice is expected: the saves were read, they just cannot be written.
    if (told != std::vector<SavesNotice>{SavesNotice::NotWritable}) return 2;
    return store.getInt("coin") == 4242 && store.getString("name") == "Ayşe" ? 0 : 3;
  });
  EXPECT_EQ(run.code, 0) << run.errors;
  EXPECT_THAT(run.errors, HasSubstr("are loaded"));
  int i = 0;
  for (const char* part : {"", "-wal", "-shm"})
    EXPECT_EQ(readFile(withSuffix(file(), part)), before[i++]) << part;
}

// Saves that could not be read may hold anything: the run writes none of its changes over them.
TEST_F(SqliteStoreTest, AStoreThatCouldNotBeReadIsNeverWrittenThatRun) {
  writeSaves(dir_);
  std::string before = readFile(file());
  ModeGuard open(dir_, fs::perms::all);
  fs::permissions(file(),
                  asRoot() ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::none);
  ChildRun run = asPlayer([&] {
    SqliteSettingsStore store(dir_);
    // Unlike a store that is only read-only, this one never saw the saves, so unread() must be
    // true as well.
    if (!store.unread() || store.persistent()) return 1;
    if (store.takeNotices() != std::vector<SavesNotice>{SavesNotice::Unread}) return 2;
    // Neither the commit nor the close at the end of the child may carry this change to the file.
    store.setInt("coin", 1000);
    store.commit();
    return 0;
  });
  EXPECT_EQ(run.code, 0) << run.errors;
  EXPECT_THAT(run.errors, Not(HasSubstr("are loaded")));
  fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(readFile(file()), before);
}

TEST_F(SqliteStoreTest, NoFileCanBeDeletedToLetASecondCopyWrite) {
  SqliteSettingsStore first(dir_);
  // Removes everything beside the database while the first store is open. The hold on the folder
  // must not depend on any of these files.
  for (const auto& entry : fs::directory_iterator(dir_))
    if (entry.path() != file()) fs::remove(entry.path());
  int code = inChild([&] {
    freopen("/dev/null", "w", stderr);
    SqliteSettingsStore second(dir_);
    return second.heldElsewhere() && !second.persistent() &&
                   second.takeNotices() == std::vector<SavesNotice>{SavesNotice::HeldElsewhere}
               ? 0
               : 1;
  });
  EXPECT_EQ(code, 0);
}

// The environment belongs to the whole process, so both variables are saved before each test and
// put back after it.
class DataDirTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* value = getenv(name);
      // Copies the text, since setenv may invalidate the pointer, and keeps unset apart from empty
      // so that each is restored as it was.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) setEnv(name.c_str(), value ? value->c_str() : nullptr);
  }
  static void setEnv(const char* name, const char* value) {
    // The 1 makes setenv replace an existing value; a null value removes the variable.
    value ? setenv(name, value, 1) : unsetenv(name);
  }

  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A trailing slash makes no difference. Unset, empty and relative values all fall back to
// .local/share under HOME: "relative/data" gives "/home/ayse/.local/share/devriye".
TEST_F(DataDirTest, UsesAnAbsoluteXdgDataHomeElseTheHomeFolder) {
  struct Case {
    const char* xdg;
    const char* expected;
  };
  const Case cases[] = {
      {"/data/xdg", "/data/xdg/devriye"},
      {"/data/xdg/", "/data/xdg/devriye"},
      {nullptr, "/home/ayse/.local/share/devriye"},
      {"", "/home/ayse/.local/share/devriye"},
      {"relative/data", "/home/ayse/.local/share/devriye"},
  };
  setEnv("HOME", "/home/ayse");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg ? c.xdg : "unset");
    setEnv("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(userDataDir(), fs::path(c.expected));
  }
}

}  // namespace
}  // namespace dv::engine
