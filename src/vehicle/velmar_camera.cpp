/*
 * Finds the stored car's second camera at begin, then serves screen buttons: one swaps the two
 * views, the others play the steering-wheel clips.
 */
#include "vehicle/velmar_camera.h"

#include "flow/vocabulary.h"
#include "vehicle/rig.h"

namespace dv::vehicle {

void VelmarCamera::onBegin() {
  if (knowsStoredCar(flow::CarRange::AllNine))
    Camera2 = chosenCarPart(flow::CarRange::AllNine, flow::rig::Camera2);
}

void VelmarCamera::CameraDegis() {
  click.play();
  // Starting from 0, presses give 1, 0, 1 and so on, where 1 means the second camera shows.
  sayi = sayi == 1 ? 0 : sayi + 1;
  if (sayi == 1) {
    Camera1.setEnabled(false);
    Camera2.setActive(true);
  } else if (sayi == 0) {
    Camera1.setEnabled(true);
    Camera2.setActive(false);
  }
}

void VelmarCamera::DireksiyonSolButon() { DireksiyonAnim.play(flow::clips::DireksiyonSol); }
// Letting go plays the clip that brings the wheel from the left back to the middle.
void VelmarCamera::DireksiyonSolButonBirak() {
  DireksiyonAnim.play(flow::clips::DireksiyonSolTers);
}
void VelmarCamera::DireksiyonSagButon() { DireksiyonAnim.play(flow::clips::DireksiyonSag); }
void VelmarCamera::DireksiyonSagButonBirak() {
  DireksiyonAnim.play(flow::clips::DireksiyonSagTers);
}

DV_SCRIPT(VelmarCamera);

}  // namespace dv::vehicle
