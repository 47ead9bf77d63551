/*
 * Registers VelmarSuspans as a script type; it has no behaviour to define.
 */
#include "vehicle/velmar_suspans.h"

namespace dv::vehicle {
DV_SCRIPT(VelmarSuspans);
}  // namespace dv::vehicle
