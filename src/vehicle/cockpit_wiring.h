// CockpitWiring: points the driving screen at the chosen car's own cockpit: its second lamp, its
// dashboard signal arrows and its steering wheel, which the equipment and view scripts take from
// the scene as set (one driving screen serves all six cars).
#pragma once

#include <string_view>

#include "platform/fields.h"
#include "platform/scene_script.h"
#include "vehicle/arac_genel.h"
#include "vehicle/velmar_camera.h"

namespace dv::vehicle {

// Paths below a police car of its cockpit parts.
namespace cockpit {
inline constexpr std::string_view Lamba2 = "Lights/Lamba2";
inline constexpr std::string_view SinyalSolOk = "Interior/SinyalSolOk";
inline constexpr std::string_view SinyalSagOk = "Interior/SinyalSagOk";
inline constexpr std::string_view Direksiyon = "Interior/Direksiyon";
}  // namespace cockpit

class CockpitWiring : public SceneScript {
 public:
  ScriptRef<AracGenel> equipment;
  ScriptRef<VelmarCamera> views;

  void onBegin() override;

  static void describe(Describe<CockpitWiring>& d) {
    d.field("equipment", &CockpitWiring::equipment).field("views", &CockpitWiring::views);
  }
};

}  // namespace dv::vehicle
