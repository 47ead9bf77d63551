/*
 * Registers the script, whose switch is plain data that VehicleController reads.
 */
#include "vehicle/motorbike_control.h"

namespace dv::vehicle {
DV_SCRIPT(MotorbikeControl);
}  // namespace dv::vehicle
