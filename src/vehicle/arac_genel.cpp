#include "vehicle/arac_genel.h"

#include "vehicle/rig.h"
#include "vehicle/tint.h"

namespace dv::vehicle {

namespace {

// One toggle: tint, flag, then the sound or lamp it switches.
void toggleSound(bool& flag, UiImage image, SoundSource sound) {
  if (flag) {
    tintOff(image);
    flag = false;
    sound.stop();
  } else {
    tintOn(image);
    flag = true;
    sound.play();
  }
}

void toggleLamp(bool& flag, UiImage image, SceneObject lamp) {
  if (flag) {
    tintOff(image);
    flag = false;
    lamp.setActive(false);
  } else {
    tintOn(image);
    flag = true;
    lamp.setActive(true);
  }
}

}  // namespace

void AracGenel::onBegin() { findRig(); }

// The first four cars' lamps replace the scene's references; other cars keep them.
void AracGenel::findRig() {
  constexpr auto range = flow::CarRange::Drivable;
  if (!knowsStoredCar(range)) return;
  SinyalSol = chosenCarPart(range, flow::rig::SinyalSol);
  SinyalSag = chosenCarPart(range, flow::rig::SinyalSag);
  DortlulerLight = chosenCarPart(range, flow::rig::Dortluler);
  LambaRed = chosenCarPart(range, flow::rig::isiklar);
}

void AracGenel::Siren1() { toggleSound(siren2, Siren1I, siren1Ses); }
void AracGenel::Siren2() { toggleSound(siren3, Siren2I, siren2Ses); }
void AracGenel::Buzzer1() { toggleSound(siren3, Siren2I, siren2Ses); }
void AracGenel::Buzzer2ON() { tintOn(Buzzer2); }
void AracGenel::Buzzer2OFF() { tintOff(Buzzer2); }

void AracGenel::Horn() {
  if (radioTelsiz) {
    tintOff(radioI);
    radioTelsiz = false;
  } else {
    tintOn(radioI);
    radioTelsiz = true;
  }
}

void AracGenel::Lamp() { toggleLamp(siren, LampI, LambaRed); }
void AracGenel::Lamp2() { toggleLamp(lampOK, LampII, Lamba2); }

// Cancelling the hazard lights also stops the left ticking, which the hazard shares.
void AracGenel::hazardOff() {
  sinyalSes.stop();
  dortluPress = true;
  tintOff(dortlulerResim);
  DortlulerLight.setActive(false);
  AracIciSinyalSol.setActive(false);
  AracIciSinyalSag.setActive(false);
}

void AracGenel::leftOff() {
  sinyalSes.stop();
  buton1Press = true;
  tintOff(resim1);
  SinyalSol.setActive(false);
}

void AracGenel::rightOff() {
  sinyalSes2.stop();
  buton2Press = true;
  tintOff(resim2);
  SinyalSag.setActive(false);
}

void AracGenel::SinyalSolON() {
  hazardOff();
  if (buton1Press) {
    sinyalSes.play();
    buton1Press = false;
    tintOn(resim1);
    SinyalSol.setActive(true);
    AracIciSinyalSol.setActive(true);
  } else {
    leftOff();
    AracIciSinyalSol.setActive(false);
  }
  if (!buton2Press) {
    rightOff();
    AracIciSinyalSol.setActive(true);
    AracIciSinyalSag.setActive(false);
  }
}

void AracGenel::SinyalSagON() {
  hazardOff();
  if (buton2Press) {
    sinyalSes2.play();
    buton2Press = false;
    tintOn(resim2);
    SinyalSag.setActive(true);
    AracIciSinyalSag.setActive(true);
  } else {
    rightOff();
    AracIciSinyalSag.setActive(false);
  }
  if (!buton1Press) {
    leftOff();
    AracIciSinyalSag.setActive(true);
    AracIciSinyalSol.setActive(false);
  }
}

void AracGenel::Dortluler() {
  leftOff();
  rightOff();
  AracIciSinyalSol.setActive(false);
  AracIciSinyalSag.setActive(false);
  if (dortluPress) {
    sinyalSes.play();
    dortluPress = false;
    tintOn(dortlulerResim);
  } else {
    sinyalSes.stop();
    dortluPress = true;
    tintOff(dortlulerResim);
  }
  bool on = !dortluPress;
  DortlulerLight.setActive(on);
  AracIciSinyalSol.setActive(on);
  AracIciSinyalSag.setActive(on);
}

DV_SCRIPT(AracGenel);

}  // namespace dv::vehicle
