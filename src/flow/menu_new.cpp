#include "flow/menu_new.h"

#include "flow/display.h"
#include "flow/run_state.h"
#include "flow/store_pages.h"
#include "flow/vocabulary.h"
#include "platform/runtime.h"
#include "platform/settings_store.h"
#include "vehicle/rig.h"
#include "vehicle/tint.h"

namespace dv::flow {

void MenuNew::onCreate() { requestDisplay(); }

void MenuNew::onBegin() {
  int mode = settings().getInt(keys::StartGO.name);
  if (mode == startgo::FreeDrive) Levels.setActive(false);
  if (mode == startgo::CheckpointRun) Levels.setActive(true);
  takeDrivenCarsLamps();
}

// One driving screen serves all six cars: its signals switch the lamps of the car being driven,
// which the city manager has activated by now. Otherwise the scene's lamps stay.
void MenuNew::takeDrivenCarsLamps() {
  constexpr auto range = CarRange::Drivable;
  if (SceneObject lamps = vehicle::chosenCarPart(range, rig::SinyalSol)) SinyalSol = lamps;
  if (SceneObject lamps = vehicle::chosenCarPart(range, rig::SinyalSag)) SinyalSag = lamps;
}

void MenuNew::Pause() {
  pauseRun();
  Paused.setActive(true);
}

void MenuNew::Devam() {
  resumeRun();
  click.play();
  Paused.setActive(false);
}

void MenuNew::Retry() {
  Loading.setActive(true);
  resumeRun();
  click.play();
  Scenes::loadAsync(scenes::Oyun);
}

// The play mode goes back to none, so the garage opens normally, never on its level list.
void MenuNew::Garage() {
  Loading.setActive(true);
  settings().setInt(keys::StartGO.name, startgo::None);
  resumeRun();
  click.play();
  Scenes::loadAsync(scenes::Garage);
}

void MenuNew::RateUs() { openAppDetails(configured::ratePackageId); }

void MenuNew::SinyalSolON() { toggle(left(), right()); }
void MenuNew::SinyalSagON() { toggle(right(), left()); }

// Switching one signal on cancels the other.
void MenuNew::toggle(Signal pressed, Signal other) {
  if (pressed.off)
    switchOn(pressed);
  else
    switchOff(pressed);
  if (!other.off) switchOff(other);
}

void MenuNew::switchOn(Signal s) {
  s.sound.play();
  s.off = false;
  vehicle::tintOn(s.image);
  s.lamps.setActive(true);
}

void MenuNew::switchOff(Signal s) {
  s.sound.stop();
  s.off = true;
  vehicle::tintOff(s.image);
  s.lamps.setActive(false);
}

DV_SCRIPT(MenuNew);

}  // namespace dv::flow
