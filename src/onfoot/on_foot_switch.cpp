#include "onfoot/on_foot_switch.h"

#include "flow/vocabulary.h"
#include "vehicle/vehicle_controller.h"

namespace dv::onfoot {

// The car the driving camera follows; without a camera the handle is empty and calls on it do
// nothing.
SceneObject OnFootSwitch::car() const {
  return drivingCamera ? drivingCamera->oyuncu : SceneObject{};
}

void OnFootSwitch::GetOut() {
  fade.play();
  if (velmarCamera && velmarCamera->sayi == 1) velmarCamera->CameraDegis();
  // Placed while still inactive, so his body starts where he stands.
  SceneObject exit = car().findChild(flow::rig::InecegiYer);
  // Without an exit point he appears where he last was.
  if (exit) officer.setPosition(exit.position());
  switchTo(true);
}

// The fade is the run's, not a boarding zone's: it plays whichever car he gets into.
void OnFootSwitch::GetIn() {
  fade.play();
  switchTo(false);
}

void OnFootSwitch::switchTo(bool walking) {
  onFoot = walking;
  vehicle::setDriverAboard(car(), !walking);
  if (auto* camera = drivingCamera.get()) camera->setEnabled(!walking);
  drivingControls.setActive(!walking);
  onFootControls.setActive(walking);
  officer.setActive(walking);
  if (!walking) getInButton.setActive(false);
}

DV_SCRIPT(OnFootSwitch);

}  // namespace dv::onfoot
