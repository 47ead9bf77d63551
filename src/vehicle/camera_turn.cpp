/*
 * Faces the target before sliding; scaling by frame time keeps the speed independent of frame
 * rate.
 */
#include "vehicle/camera_turn.h"

#include "platform/runtime.h"

namespace dv::vehicle {

void CameraTurn::onFrame() {
  object().lookAt(hedef.position());
  object().translate(-Vec3::right() * (kSlideSpeed * Time::delta()));
}

DV_SCRIPT(CameraTurn);

}  // namespace dv::vehicle
