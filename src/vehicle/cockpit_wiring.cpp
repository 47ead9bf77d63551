#include "vehicle/cockpit_wiring.h"

#include "vehicle/rig.h"

namespace dv::vehicle {

// Cars the equipment does not know keep the scene's wiring.
void CockpitWiring::onBegin() {
  constexpr auto range = flow::CarRange::Drivable;
  if (!knowsStoredCar(range)) return;
  if (AracGenel* a = equipment.get()) {
    a->Lamba2 = chosenCarPart(range, cockpit::Lamba2);
    a->AracIciSinyalSol = chosenCarPart(range, cockpit::SinyalSolOk);
    a->AracIciSinyalSag = chosenCarPart(range, cockpit::SinyalSagOk);
  }
  if (VelmarCamera* v = views.get())
    v->DireksiyonAnim = chosenCarPart(range, cockpit::Direksiyon).animation();
}

DV_SCRIPT(CockpitWiring);

}  // namespace dv::vehicle
