/*
 * Registers both lights, which differ in their cycle only by starting colour.
 */
#include "world/trafik_isik.h"

namespace dv::world {

DV_SCRIPT(TrafikIsik);
DV_SCRIPT(TrafikIsik2);

}  // namespace dv::world
