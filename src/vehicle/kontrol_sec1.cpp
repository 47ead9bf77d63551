/*
 * Either starts the game at begin or freezes it behind the panel, by the stored choice. Each
 * choice method sets the controller type first, then stores the choice and unfreezes the game
 * through choose().
 */
#include "vehicle/kontrol_sec1.h"

#include "flow/vocabulary.h"
#include "platform/runtime.h"
#include "platform/settings_store.h"
#include "platform/vehicle.h"

namespace dv::vehicle {

namespace {
// What "KontrollerFirst" holds once a scheme is chosen.
constexpr int kWheelOrArrows = 1;
constexpr int kTilt = 2;
}  // namespace

void KontrolSec1::onBegin() {
  int chosen = settings().getInt(flow::keys::KontrollerFirst.name);
  // Every other stored number, 0 for example, counts as no choice yet and brings up the panel.
  if (chosen == kWheelOrArrows || chosen == kTilt) {
    run();
    return;
  }
  Time::setScale(0);
  Audio::setVolume(0);
  obje1.setActive(true);
  siyahEkran.setActive(false);
}

void KontrolSec1::run() {
  Time::setScale(1);
  Audio::setVolume(1);
  obje1.setActive(false);
  siyahEkran.setActive(true);
}

void KontrolSec1::choose(int stored) {
  settings().setInt(flow::keys::KontrollerFirst.name, stored);
  run();
}

void KontrolSec1::DireksiyonSec() {
  click.play();
  VehicleSettings::setMobileController(MobileController::SteeringWheel);
  // The wheel and the arrows both store 1, so the stored number alone cannot tell them apart.
  choose(kWheelOrArrows);
}

void KontrolSec1::ArrowSec() {
  click.play();
  VehicleSettings::setMobileController(MobileController::TouchScreen);
  choose(kWheelOrArrows);
}

void KontrolSec1::GyroSec() {
  click.play();
  VehicleSettings::setMobileController(MobileController::Gyro);
  choose(kTilt);
}

DV_SCRIPT(KontrolSec1);

}  // namespace dv::vehicle
