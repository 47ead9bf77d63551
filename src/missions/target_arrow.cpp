/*
 * Aims afresh each frame; without a target the arrow keeps its rotation.
 */
#include "missions/target_arrow.h"

namespace dv::missions {

void TargetArrow::onFrame() {
  if (target) object().lookAt(target.position());
}

DV_SCRIPT(TargetArrow);

}  // namespace dv::missions
