#include "onfoot/on_foot_switch.h"

#include "flow/vocabulary.h"
#include "vehicle/vehicle_controller.h"

namespace dv::onfoot {

SceneObject OnFootSwitch::car() const {
  return drivingCamera ? drivingCamera->oyuncu : SceneObject{};
}

void OnFootSwitch::GetOut() {
  SceneObject exit = car().findChild(flow::rig::InecegiYer);
  switchTo(true);
  if (exit) officer.setPosition(exit.position());
}

void OnFootSwitch::GetIn() { switchTo(false); }

void OnFootSwitch::switchTo(bool walking) {
  onFoot = walking;
  if (auto* controller = car().script<vehicle::VehicleController>())
    controller->canControl = !walking;
  if (auto* camera = drivingCamera.get()) camera->setEnabled(!walking);
  SceneObject second = car().findChild(flow::rig::Camera2);
  if (walking) second.setActive(false);
  drivingControls.setActive(!walking);
  onFootControls.setActive(walking);
  officer.setActive(walking);
  if (!walking) getInButton.setActive(false);
}

DV_SCRIPT(OnFootSwitch);

}  // namespace dv::onfoot
