// Stand-ins for the scripts of other subsystems that the missions call by action name (a traffic
// car's route follower, the vehicle's control switch, the banner, the promotion panel). Each
// writes the actions it receives to a journal, "object:action".
#pragma once

#include <string>
#include <vector>

#include "platform/fields.h"

namespace dv::missions::testing {

std::vector<std::string>& calls();

class MissionsRouteProbe : public SceneScript {
 public:
  void note(const char* action) { calls().push_back(object().name() + ":" + action); }
  void ArabayiDurdur() { note("ArabayiDurdur"); }
  void TekeriDurdur() { note("TekeriDurdur"); }
  void ArabaHareketEt() { note("ArabaHareketEt"); }
  void TekeriHareketEt() { note("TekeriHareketEt"); }
  static void describe(Describe<MissionsRouteProbe>& d) {
    d.action("ArabayiDurdur", &MissionsRouteProbe::ArabayiDurdur)
        .action("TekeriDurdur", &MissionsRouteProbe::TekeriDurdur)
        .action("ArabaHareketEt", &MissionsRouteProbe::ArabaHareketEt)
        .action("TekeriHareketEt", &MissionsRouteProbe::TekeriHareketEt);
  }
};

// The vehicle controller, the banner and the promotion panel in one.
class MissionsPlatformProbe : public SceneScript {
 public:
  void note(const char* action) { calls().push_back(object().name() + ":" + action); }
  void ControlOff() { note("ControlOff"); }
  void hideAd() { note("hideAd"); }
  void NextAd() { note("NextAd"); }
  static void describe(Describe<MissionsPlatformProbe>& d) {
    d.action("ControlOff", &MissionsPlatformProbe::ControlOff)
        .action("hideAd", &MissionsPlatformProbe::hideAd)
        .action("NextAd", &MissionsPlatformProbe::NextAd);
  }
};

}  // namespace dv::missions::testing
