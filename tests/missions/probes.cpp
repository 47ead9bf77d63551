/*
 * Keeps one shared string journal behind calls() and passes two probes to DV_SCRIPT.
 */
#include "probes.h"

namespace dv::missions::testing {

// The journal is created on the first call and lasts for the process.
std::vector<std::string>& calls() {
  static std::vector<std::string> journal;
  return journal;
}

DV_SCRIPT(MissionsRouteProbe);
DV_SCRIPT(MissionsPlatformProbe);

}  // namespace dv::missions::testing
