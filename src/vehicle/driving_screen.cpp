/*
 * Each frame matches the steering controls to the global controller type and the reversing lamps
 * to the car's speed, acting only on differences.
 */
#include "vehicle/driving_screen.h"

#include "platform/vehicle.h"

namespace dv::vehicle {

void DrivingScreen::onFrame() {
  showSteering();
  lightReversing();
}

void DrivingScreen::showSteering() {
  MobileController type = VehicleSettings::mobileController();
  bool showArrows = type == MobileController::TouchScreen;
  bool showWheel = type == MobileController::SteeringWheel;
  // Gyro matches neither control, so both are hidden.
  if (arrows.activeSelf() != showArrows) arrows.setActive(showArrows);
  if (wheel.activeSelf() != showWheel) wheel.setActive(showWheel);
}

// Only on a change, so the lamps are switched once each way.
void DrivingScreen::lightReversing() {
  if (!kamera || !fren) return;
  // Backing gives a negative forward speed, hence the less-than test.
  bool now = Vehicle(kamera->oyuncu).forwardSpeed() < kBacking;
  if (now == backing) return;
  backing = now;
  if (now)
    fren->ReverseON();
  else
    fren->ReverseOFF();
}

DV_SCRIPT(DrivingScreen);

}  // namespace dv::vehicle
