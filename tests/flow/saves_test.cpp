// The saves as plays leave them: a frame's changes reach the file together, so a purchase or a
// reward killed at any write is either all there or not at all, and a disk that fills mid-play
// loses nothing once space returns.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "../engine/fault_vfs.h"
#include "../engine/temp_folder.h"
#include "engine/runtime/engine.h"
#include "engine/store/sqlite_store.h"
#include "flow/vocabulary.h"
#include "garage/garage.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"

namespace dv::flow {
namespace {

namespace fs = std::filesystem;
using testing_faults::faults;
using testing_files::inChild;
using Keys = std::initializer_list<std::pair<const char*, int>>;

// Every key of the game as the folder's store holds it, one text to compare whole.
std::string storedKeys(const fs::path& dir) {
  testing::internal::CaptureStderr();
  engine::SqliteSettingsStore store(dir);
  testing::internal::GetCapturedStderr();
  std::string text;
  for (const auto& key : keys::all) {
    std::string name(key.name);
    if (store.hasKey(name))
      text += name + "=" + std::to_string(store.getInt(name)) + store.getString(name) + " ";
  }
  return text;
}

void storeKeys(const fs::path& dir, Keys values) {
  engine::SqliteSettingsStore store(dir);
  for (auto [key, value] : values) store.setInt(key, value);
}

// One thing a player does, from the stored keys before it to those after it.
struct Action {
  const char* name;
  const char* content;  // under the source tree
  const char* scene;
  Keys before;
  void (*act)(engine::Engine&);
  Keys after;  // the keys it changes, as they end
};

void buySecondCar(engine::Engine& e) {
  auto& garage = *findObject("Garage").script<garage::Garage>();
  e.dispatch([&] { garage.Next(); });
  e.dispatch([&] { garage.Buy(); });
  e.frame();
}

void winCheckpointLevel(engine::Engine& e) {
  for (float z : {20.0f, 40.0f}) {
    findObject("Cars/test/PoliceCar1").setPosition({0, 0, z});
    e.runFrames(2);
  }
}

const Action kActions[] = {
    {"a purchase",
     "tests/garage/fixtures",
     "Garage",
     {{"ilkDefaCoin", 1}, {"coin", 30000}},
     buySecondCar,
     {{"coin", 20000}, {"car1", 1}, {"whichCar", 1}}},
    {"a checkpoint level's reward",
     "tests/missions/fixtures/checkpoint",
     "Oyun",
     {{"StartGO", 2}, {"Checkpoint", 0}, {"coin", 100}},
     winCheckpointLevel,
     {{"Checkpoint", 1}, {"coin", 1600}}},
};

// The action played on a fresh engine over `dir`, which is how the engine ends it.
void play(const Action& a, const fs::path& dir, const std::function<void(engine::Engine&)>& also) {
  engine::Engine e({.contentDir = fs::path(DV_SOURCE_DIR) / a.content, .dataDir = dir});
  if (!e.loadBuildList() || !e.loadScene(a.scene)) _exit(3);
  e.frame();
  a.act(e);
  also(e);
}

class SavesTest : public testing_files::TempFolderTest {
 protected:
  fs::path fresh(const Action& a) {
    fs::path dir = dir_ / "saves";
    fs::remove_all(dir);
    storeKeys(dir, a.before);
    return dir;
  }
  // The stored keys of `a`'s changes, as one text.
  std::string changed(const fs::path& dir, const Action& a) {
    testing::internal::CaptureStderr();
    engine::SqliteSettingsStore store(dir);
    testing::internal::GetCapturedStderr();
    std::string text;
    for (auto [key, value] : a.after)
      text += std::string(key) + "=" + std::to_string(store.getInt(key)) + " ";
    return text;
  }
  static std::string keysText(Keys values, Keys names) {
    std::string text;
    for (auto [key, unused] : names) {
      int value = 0;
      for (auto [k, v] : values)
        if (std::string(k) == key) value = v;
      text += std::string(key) + "=" + std::to_string(value) + " ";
    }
    return text;
  }
};

TEST_F(SavesTest, AnActionKilledAtAnyWriteIsStoredWholeOrNotAtAll) {
  for (const Action& a : kActions) {
    SCOPED_TRACE(a.name);
    const std::string before = keysText(a.before, a.after), after = keysText(a.after, a.after);
    int befores = 0, afters = 0;
    for (long killAt = 1;; ++killAt) {
      ASSERT_LT(killAt, 5000) << "the play never ends";
      fs::path dir = fresh(a);
      int code = inChild([&] {
        testing_faults::installFaultVfs();
        faults().killAt = killAt;
        play(a, dir, [](engine::Engine&) {});
        return 0;
      });
      std::string stored = changed(dir, a);
      if (code == 0) {
        EXPECT_EQ(stored, after) << "the whole play";
        break;
      }
      ASSERT_EQ(code, -1);
      EXPECT_TRUE(stored == before || stored == after)
          << "killed at write " << killAt << ": " << stored;
      (stored == before ? befores : afters) += 1;
    }
    EXPECT_GT(befores, 0);
    EXPECT_GT(afters, 0) << "a kill after the action's commit keeps it";
  }
}

TEST_F(SavesTest, ADiskFullMidPlayEndsAsARunThatNeverFailed) {
  for (const Action& a : kActions) {
    SCOPED_TRACE(a.name);
    fs::path dir = fresh(a);
    ASSERT_EQ(inChild([&] {
                play(a, dir, [](engine::Engine& e) { e.runFrames(3); });
                return 0;
              }),
              0);
    const std::string unfailed = storedKeys(dir);

    dir = fresh(a);
    int code = inChild([&] {
      testing_faults::installFaultVfs();
      engine::Engine e({.contentDir = fs::path(DV_SOURCE_DIR) / a.content, .dataDir = dir});
      if (!e.loadBuildList() || !e.loadScene(a.scene)) return 3;
      e.frame();
      e.takeSavesNotices();
      const std::string before = storedKeys(dir);
      faults().full = true;
      a.act(e);
      e.runFrames(3);
      // Nothing of the action is in the file, the player is told once, and the run has failed.
      if (storedKeys(dir) != before) return 4;
      std::vector<SavesNotice> told = e.takeSavesNotices();
      if (told != std::vector<SavesNotice>{SavesNotice::DiskFull}) return 5;
      faults().full = false;
      e.runFrames(3);
      if (storedKeys(dir) != unfailed) return 6;
      return e.savesFailed() && e.takeSavesNotices().empty() ? 0 : 7;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(storedKeys(dir), unfailed);
  }
}

// Saves that exist but cannot be read may hold the first visit's coins already: the garage of
// that run gives none, and nothing of the run reaches the file.
TEST_F(SavesTest, UnreadSavesGetNoFirstVisitCoins) {
  fs::path dir = dir_ / "saves";
  storeKeys(dir, {{"ilkDefaCoin", 1}, {"coin", 4242}});
  const std::string before = storedKeys(dir);
  int code = inChild([&] {
    testing_faults::installFaultVfs();
    faults().noHandles = true;  // the saves' folder only: the copy elsewhere cannot be read either
    testing::internal::CaptureStderr();
    engine::Engine e(
        {.contentDir = fs::path(DV_SOURCE_DIR) / "tests/garage/fixtures", .dataDir = dir});
    if (!e.loadBuildList() || !e.loadScene("Garage")) return 3;
    e.runFrames(2);
    if (!e.savesUnread()) return 4;
    return settings().getInt("coin") == 0 && settings().getInt("ilkDefaCoin") == 0 ? 0 : 5;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(storedKeys(dir), before);
}

}  // namespace
}  // namespace dv::flow
