/*
 * Works out afresh each frame what the player should reach next. The last result is cleared, then
 * the checkpoint, numbered-level and ladder finders are tried in that order, and the first whose
 * family has an active level decides the run. The player must be found before them, because the
 * ladder picks its car by distance from the player.
 */
#include "missions/objective.h"

#include <cstdlib>
#include <string>

#include "flow/vocabulary.h"
#include "missions/checkpoint.h"
#include "missions/mission_goal.h"
#include "missions/mission_table.h"
#include "missions/suclu_car.h"
#include "missions/suclu_waypoints.h"

namespace dv::missions {

namespace {

// The active child named Level0, Level1, ... of `levels` and its number as the player counts,
// from 1 whether the family is numbered from 0 (`first` 0) or from 1.
SceneObject activeLevel(SceneObject levels, int first, int& number) {
  // Leaves `number` untouched, so `level` keeps its last value when no family is active.
  if (!levels.activeInHierarchy()) return {};
  for (std::size_t i = 0, n = levels.childCount(); i < n; ++i) {
    SceneObject c = levels.child(i);
    const std::string& name = c.name();
    if (!c.activeInHierarchy() || name.rfind(flow::names::Level, 0) != 0) continue;
    // With `first` 0, Level0 gives 1 and Level6 gives 7; with `first` 1, Level7 gives 7.
    number = std::atoi(name.c_str() + flow::names::Level.size()) + (first == 0 ? 1 : 0);
    return c;
  }
  return {};
}

}  // namespace

void Objective::onFrame() {
  findPlayer();
  kind = TargetKind::None;
  target = {};
  hitsLeft = 0;
  run = RunKind::FreeDrive;
  if (!findCheckpoint() && !findNumberedLevel()) findMission();
  distance = target ? dv::distance(player.position(), target.position()) : 0;
}

void Objective::findPlayer() {
  if (officer.activeInHierarchy()) {
    player = officer;
    return;
  }
  // With several active the last one wins; with none, `player` keeps its earlier value.
  for (std::size_t i = 0, n = cars.childCount(); i < n; ++i)
    if (cars.child(i).activeInHierarchy()) player = cars.child(i);
}

void Objective::aim(TargetKind k, SceneObject at, int hits) {
  kind = k;
  target = at;
  hitsLeft = hits;
}

// The gate the chain hands over to next is the one checkpoint of the level still shown.
bool Objective::findCheckpoint() {
  SceneObject lv = activeLevel(checkpointLevels, 0, level);
  if (!lv) return false;
  run = RunKind::CheckpointRun;
  for (std::size_t i = 0, n = lv.childCount(); i < n; ++i) {
    SceneObject c = lv.child(i);
    if (c.activeInHierarchy() && c.script<Checkpoint>()) return aim(TargetKind::Checkpoint, c, 0), true;
  }
  return true;
}

bool Objective::findNumberedLevel() {
  SceneObject lv = activeLevel(numberedLevels, 1, level);
  if (!lv) return false;
  SceneObject finish = lv.findChild(flow::names::Finish);
  run = finish ? RunKind::Finish : RunKind::Chase;
  // Aimed at first, so a car with hits left found below takes its place; among several such cars
  // the last one stays.
  if (finish.activeInHierarchy()) aim(TargetKind::Finish, finish, 0);
  for (std::size_t i = 0, n = lv.childCount(); i < n; ++i) {
    auto* car = lv.child(i).script<SucluWaypoints>();
    if (car && lv.child(i).activeInHierarchy() && car->arabaHP > 0)
      aim(TargetKind::Criminal, lv.child(i), static_cast<int>(car->arabaHP));
  }
  return true;
}

// The nearest criminal car of the mission still to bust, else its finish point.
bool Objective::findMission() {
  SceneObject lv = activeLevel(missions, 1, level);
  if (!lv) return false;
  // Mission 5 reads row 4; a level outside the table asks for 0 kills and so counts as a finish
  // run.
  kills = level >= 1 && level <= static_cast<int>(kMissions.size()) ? kMissions[level - 1].kills : 0;
  run = kills > 0 ? RunKind::Ladder : RunKind::LadderFinish;
  float nearest = 0;
  for (std::size_t i = 0, n = lv.childCount(); i < n; ++i) {
    SceneObject c = lv.child(i);
    if (!c.activeInHierarchy()) continue;
    if (c.script<MissionFinish>()) aim(TargetKind::Finish, c, 0);
    auto* car = c.script<SucluCar>();
    if (!car || car->arabaHP <= 0) continue;
    float d = dv::distance(player.position(), c.position());
    // The distance test applies only once a criminal is aimed at, otherwise the starting 0 in
    // `nearest` would shut out every car. Cars at 80, 50 and 60 m leave the one at 50.
    if (kind == TargetKind::Criminal && d >= nearest) continue;
    nearest = d;
    aim(TargetKind::Criminal, c, static_cast<int>(car->arabaHP));
  }
  return true;
}

DV_SCRIPT(Objective);

}  // namespace dv::missions
