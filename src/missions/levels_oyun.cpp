#include "missions/levels_oyun.h"

#include <string>

#include "flow/vocabulary.h"
#include "missions/mission_table.h"
#include "platform/runtime.h"
#include "platform/settings_store.h"

namespace dv::missions {

namespace {
// The ladder's progress once every mission is done.
constexpr int kLadderDone = LevelsOyun::kMissionCount + 1;

// The first n, 1 to 21, that either stored counter names; 0 when neither does.
int chosenMission(int levelsNew, int levelSec) {
  for (int n = 1; n <= kLadderDone; ++n)
    if (levelsNew == n || levelSec == n) return n;
  return 0;
}
}  // namespace

void LevelsOyun::onBegin() {
  auto& store = settings();
  int progress = store.getInt(flow::keys::LevelsNew.name);
  Log::write(std::to_string(progress));
  if (progress == 0) store.setInt(flow::keys::LevelsNew.name, progress = 1);
  if (progress > kLadderDone) store.setInt(flow::keys::LevelsNew.name, progress = kLadderDone);
  int n = chosenMission(progress, store.getInt(flow::keys::LevelSec.name));
  if (n == kLadderDone)
    leaveForMenu();
  else if (n > 0)
    startMission(n);
}

void LevelsOyun::startMission(int n) {
  mission_ = n;
  const Mission& m = kMissions[n - 1];
  Level[n - 1].setActive(true);
  coin.setText(m.reward);
  levelBelirt.setText(m.name);
  killedEnemy.setText(m.target);
  if (m.start) player.setPosition(*m.start);
}

void LevelsOyun::leaveForMenu() {
  Time::setScale(1);
  loading.setActive(true);
  Scenes::load(flow::scenes::Menu);
}

void LevelsOyun::LevelBasarili() {
  auto& store = settings();
  Time::setScale(1);
  store.addInt(flow::keys::LevelsNew.name, 1);
  // The mission after the one just played, so a fresh ladder goes on to mission 2.
  int next = mission_ > 0 ? mission_ + 1 : store.getInt(flow::keys::LevelSec.name) + 1;
  store.setInt(flow::keys::LevelSec.name, next);
  store.addInt(flow::keys::Coins.name, kMissionCoins);
  if (store.getInt(flow::keys::LevelsNew.name) == 1) store.setInt(flow::keys::LevelsNew.name, 2);
  loading.setActive(true);
  Scenes::reload(Scenes::activeBuildIndex());
}

void LevelsOyun::MainMenu() { leaveForMenu(); }

DV_SCRIPT(LevelsOyun);

}  // namespace dv::missions
