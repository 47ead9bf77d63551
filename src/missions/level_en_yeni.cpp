/*
 * One script serves two scenes, told apart by the active scene's name when it begins. The garage's
 * choice travels through the settings: play stores the number and loads the city, where startLevel
 * reads it back. SuccessLevel stores no number itself, so the reload starts whichever level is
 * stored by then.
 */
#include "missions/level_en_yeni.h"

#include "flow/vocabulary.h"
#include "platform/runtime.h"
#include "platform/settings_store.h"

namespace dv::missions {

namespace {
// "LevelSelect" after the finish point of the last level: play wraps round to level 1.
constexpr int kWrap = LevelEnYeni::kLevels + 1;
// Levels that also show the rate prompt: every fifth, but not the last.
constexpr bool asksForRating(int level) { return level % 5 == 0 && level < LevelEnYeni::kLevels; }
}  // namespace

void LevelEnYeni::onBegin() {
  if (Scenes::activeName() == flow::scenes::Garage)
    showUnlocked();
  else
    startLevel();
}

void LevelEnYeni::showUnlocked() {
  auto& store = settings();
  if (store.getInt(flow::keys::LevelsYeni.name) == 0) store.setInt(flow::keys::LevelsYeni.name, 1);
  int unlocked = store.getInt(flow::keys::LevelsYeni.name);
  // A count of 3 hides markers 1 to 3; the kLevels bound keeps a larger count inside the array.
  for (int n = 1; n <= kLevels && n <= unlocked; ++n) Level[n - 1].setActive(false);
}

void LevelEnYeni::startLevel() {
  auto& store = settings();
  if (store.getInt(flow::keys::LevelSelect.name) == 0)
    store.setInt(flow::keys::LevelSelect.name, 1);
  int level = store.getInt(flow::keys::LevelSelect.name);
  // Numbers outside 1 to 41 start nothing.
  if (level >= 1 && level <= kLevels) {
    Level[level - 1].setActive(true);
    if (asksForRating(level)) WannaRateUs.setActive(true);
  } else if (level == kWrap) {
    // Without the key the reloaded scene reads 0, stores 1 and starts level 1.
    store.deleteKey(flow::keys::LevelSelect.name);
    Loading.setActive(true);
    Scenes::loadAsync(flow::scenes::Oyun);
  }
}

void LevelEnYeni::play(int level) {
  click.play();
  settings().setInt(flow::keys::LevelSelect.name, level);
  Loading.setActive(true);
  Scenes::loadAsync(flow::scenes::Oyun);
}

void LevelEnYeni::SuccessLevel() {
  Time::setScale(1);
  Audio::setVolume(1);
  Scenes::loadAsync(flow::scenes::Oyun);
}

DV_SCRIPT(LevelEnYeni);

}  // namespace dv::missions
