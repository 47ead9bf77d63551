/*
 * Starts the stored level of the checkpoint run when the scene begins, and picks the scene that
 * follows it. The one stored counter serves both: it indexes Level and kTimeLimits, and compared
 * with kRunDone it tells whether a level is left.
 */
#include "missions/checkpoint_genel.h"

#include <string>

#include "flow/vocabulary.h"
#include "missions/checkpoint_levels.h"
#include "platform/runtime.h"
#include "platform/settings_store.h"

namespace dv::missions {

namespace {
// "Checkpoint" once every level of the run is done.
constexpr int kRunDone = 21;
}  // namespace

void CheckpointGenel::onBegin() {
  Log::write("Checkpoint: " + std::to_string(settings().getInt(flow::keys::Checkpoint.name)));
  auto path =
      flow::chosenCarPath(settings().getInt(flow::keys::whichCar.name), flow::CarRange::Drivable);
  if (path) car = findObject(*path);
  // In other play modes the set-up ends here, with car already looked up but no level activated.
  if (settings().getInt(flow::keys::StartGO.name) != flow::startgo::CheckpointRun) return;
  startLevel(settings().getInt(flow::keys::Checkpoint.name));
}

void CheckpointGenel::startLevel(int level) {
  // Counters 0 to 20 have a level; 21, a finished run, returns before either array is indexed.
  if (level < 0 || level >= static_cast<int>(Level.size())) return;
  Level[level].setActive(true);
  if (script) script->maxTime = kTimeLimits[level];
}

void CheckpointGenel::NextLevel() {
  Loading.setActive(true);
  // The final checkpoint has already raised the counter: after level 7 it is 8 and OyunYedek
  // loads, after level 20 it is 21 and the garage loads.
  bool done = settings().getInt(flow::keys::Checkpoint.name) == kRunDone;
  Scenes::loadAsync(done ? flow::scenes::Garage : flow::scenes::OyunYedek);
}

DV_SCRIPT(CheckpointGenel);

}  // namespace dv::missions
