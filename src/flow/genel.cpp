#include "flow/genel.h"

#include <string>

#include "flow/display.h"
#include "flow/run_state.h"
#include "flow/store_pages.h"
#include "flow/vocabulary.h"
#include "platform/runtime.h"
#include "platform/settings_store.h"

namespace dv::flow {

namespace {

// The switches' captions name the state after the press; English only, in every language.
struct SwitchCaptions {
  std::string_view on;
  std::string_view off;
};
constexpr SwitchCaptions kSoundCaptions{"Sounds: ON", "Sounds: OFF"};
constexpr SwitchCaptions kMusicCaptions{"Music: ON", "Music: OFF"};

constexpr int kSwitchedOn = 0;  // "Sesler" / "Musics"
constexpr int kSwitchedOff = 1;

// "Checkpoint" from which the city is set up the other way, counted from level 0.
constexpr int kAlternativeFromLevel = 5;
// Which of obje1 .. obje9 the alternative set-up shows, in the order it switches them.
constexpr bool kAlternativeActive[9] = {false, false, false, false, true, true, true, true, false};

// The stored sound switch holds from the game's start, in the garage and the menus too, not
// only once a city scene has read it.
void muteAsStored() { Audio::setMuted(settings().getInt(keys::Sesler.name) == kSwitchedOff); }

}  // namespace

DV_LAUNCH_STEP(muteAsStored, &muteAsStored);

void Genel::onCreate() { requestDisplay(); }

void Genel::onBegin() {
  restoreSwitches();
  activateChosenCar();
  if (settings().getInt(keys::StartGO.name) < startgo::CheckpointRun) return;
  activateRunObjects();
  if (settings().getInt(keys::Checkpoint.name) < kAlternativeFromLevel) return;
  applyAlternativeSetUp();
  Spawn = findWithTag(tags::SpawnPoint);
  switchDamageOn();
  placeCarAtSpawn();
}

// The switches start as the player left them, and switched-off sound stays off through
// pause, retry and the garage, which set the global volume back to 1.
void Genel::restoreSwitches() {
  showSound(settings().getInt(keys::Sesler.name) == kSwitchedOff);
  showMusic(settings().getInt(keys::Musics.name) == kSwitchedOff);
}

void Genel::showSound(bool off) {
  ses = off;
  butontext1.setText(off ? kSoundCaptions.off : kSoundCaptions.on);
  Audio::setMuted(off);
}

void Genel::showMusic(bool off) {
  musicc = off;
  butontext2.setText(off ? kMusicCaptions.off : kMusicCaptions.on);
  muzikSes.setVolume(off ? 0.0f : kMusicVolume);
}

void Genel::activateChosenCar() {
  int which = settings().getInt(keys::whichCar.name);
  auto exitPoint = chosenCarPartPath(which, CarRange::Drivable, rig::InecegiYer);
  if (!exitPoint) return;
  SceneObject chosen = car[static_cast<std::size_t>(which)];
  chosen.setActive(true);
  carGenel = chosen;
  yer = findObject(*exitPoint);
  // Each car's rate prompt freezes that car, so the prompt's answers release the one driven.
  if (Body body = chosen.body(); body.exists()) carBody = body;
}

void Genel::activateRunObjects() {
  CheckpointLevel.setActive(true);
  TimerLevel.setActive(true);
}

void Genel::applyAlternativeSetUp() {
  for (std::size_t i = 0; i < obje.size(); ++i) obje[i].setActive(kAlternativeActive[i]);
}

void Genel::switchDamageOn() {
  script = ScriptRef<vehicle::VehicleController>(carGenel);
  if (script) script->DamageKullan();
}

// The car's own turn is kept: the spawn point's yaw is added about the car's vertical axis.
void Genel::placeCarAtSpawn() {
  if (!carGenel || !Spawn) return;
  carGenel.setPosition(Spawn.position());
  carGenel.rotateAbout(Vec3::up(), Spawn.eulerAngles().y);
}

void Genel::Pause() {
  pauseRun();
  pauseEkran.setActive(true);
}

void Genel::Devam() {
  resumeRun();
  pauseEkran.setActive(false);
}

void Genel::Retry() {
  Loading.setActive(true);
  resumeRun();
  Scenes::loadAsync(scenes::OyunYedek);
}

// "StartGO" stays as it is: from a numbered level the garage opens on its level list.
void Genel::Garage() {
  Loading.setActive(true);
  resumeRun();
  Scenes::loadAsync(scenes::Garage);
}

void Genel::Sound() {
  tick.play();
  bool off = !ses;
  showSound(off);
  Audio::setVolume(off ? 0.0f : 1.0f);
  settings().setInt(keys::Sesler.name, off ? kSwitchedOff : kSwitchedOn);
}

void Genel::Music() {
  tick.play();
  showMusic(!musicc);
  settings().setInt(keys::Musics.name, musicc ? kSwitchedOff : kSwitchedOn);
}

void Genel::SiyahEkranOynat() { siyahEkran.play(); }

void Genel::ArabadanIn() {
  if (yer) karakter.setPosition(yer.position());
}

void Genel::RateGame() {
  releaseCar();
  openAppDetails(configured::cityRatePackageId);
}

void Genel::RateDevam() { releaseCar(); }

void Genel::releaseCar() {
  carBody.setKinematic(false);
  click.play();
}

DV_SCRIPT(Genel);

}  // namespace dv::flow
