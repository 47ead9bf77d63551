/*
 * Runs the car's equipment as toggles whose state lives in flags, with tint, sound and lamp
 * switched alongside. Sirens and lamps are independent pairs of flag and output, while the turn
 * signals and the hazard lights share the left ticking sound and both dashboard arrows, so
 * switching one group first clears the other. onBegin picks up the chosen car's lamps before the
 * buttons use them.
 */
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
// Shares flag, image and sound with Siren2, so either button switches off what the other switched
// on.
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

// The sound and flag are references, so changes made through a Side copy reach the members.
AracGenel::Side AracGenel::left() {
  return {sinyalSes, buton1Press, resim1, SinyalSol, AracIciSinyalSol};
}

AracGenel::Side AracGenel::right() {
  return {sinyalSes2, buton2Press, resim2, SinyalSag, AracIciSinyalSag};
}

void AracGenel::sideOff(Side side) {
  side.ticking.stop();
  side.off = true;
  tintOff(side.image);
  side.lamp.setActive(false);
}

// One signal toggles; the other one, if on, goes off and leaves only this side's arrow lit.
void AracGenel::signal(Side mine, Side other) {
  // Must come first: it stops the shared ticking and clears both arrows, which would undo a left
  // signal already started. With right on, pressing left finds buton1Press true and lights left,
  // then finds buton2Press false and puts right out.
  hazardOff();
  if (mine.off) {
    mine.ticking.play();
    mine.off = false;
    tintOn(mine.image);
    mine.lamp.setActive(true);
    mine.dashboard.setActive(true);
  } else {
    sideOff(mine);
    mine.dashboard.setActive(false);
  }
  if (!other.off) {
    sideOff(other);
    mine.dashboard.setActive(true);
    other.dashboard.setActive(false);
  }
}

void AracGenel::SinyalSolON() { signal(left(), right()); }
void AracGenel::SinyalSagON() { signal(right(), left()); }

void AracGenel::Dortluler() {
  // Both signals go off before the hazard starts, because switching left off stops the very sound
  // the hazard plays.
  sideOff(left());
  sideOff(right());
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
  // Taken after the flip: a press with dortluPress true leaves it false, so the lamp and both
  // arrows light.
  bool on = !dortluPress;
  DortlulerLight.setActive(on);
  AracIciSinyalSol.setActive(on);
  AracIciSinyalSag.setActive(on);
}

DV_SCRIPT(AracGenel);

}  // namespace dv::vehicle
