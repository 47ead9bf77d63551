/*
 * Writes the same log line whatever the car has hit.
 */
#include "missions/suclu_car2.h"

#include "platform/runtime.h"

namespace dv::missions {

void SucluCar2::onHit(const Hit&) { Log::write("a"); }

DV_SCRIPT(SucluCar2);

}  // namespace dv::missions
