/*
 * Turns the object to its target, if one is set, before sliding it sideways.
 */
#include "garage/garage_target.h"

#include "platform/runtime.h"

namespace dv::garage {

void GarageTarget::onFrame() {
  if (target) object().lookAt(target.position());
  object().translate(Vec3::right() * (kOrbitSpeed * Time::delta()));
}

DV_SCRIPT(GarageTarget);

}  // namespace dv::garage
