// ArabaBinTrigger: a boarding zone by the police car. While the officer stands in it the get-in
// button shows; its two actions, bound to that button and to the fade, play the black-screen
// fade and move the officer to a given point.
#pragma once

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::onfoot {

class ArabaBinTrigger : public SceneScript {
 public:
  SceneObject BinButton;
  AnimationPlayer BlackScreen;
  SceneObject karakter;
  SceneObject yer;

  void onZoneStay(SceneObject other) override;
  void onZoneExit(SceneObject other) override;
  void BlackScreenOynat();
  void OyuncuTeleport();

  static void describe(Describe<ArabaBinTrigger>& d) {
    d.field("BinButton", &ArabaBinTrigger::BinButton)
        .field("BlackScreen", &ArabaBinTrigger::BlackScreen)
        .field("karakter", &ArabaBinTrigger::karakter)
        .field("yer", &ArabaBinTrigger::yer)
        .action("BlackScreenOynat", &ArabaBinTrigger::BlackScreenOynat)
        .action("OyuncuTeleport", &ArabaBinTrigger::OyuncuTeleport);
  }
};

// ArabayaBin: the same button show-and-hide, without actions.
class ArabayaBin : public SceneScript {
 public:
  SceneObject ArabaBinButton;

  void onZoneStay(SceneObject other) override;
  void onZoneExit(SceneObject other) override;

  static void describe(Describe<ArabayaBin>& d) {
    d.field("ArabaBinButton", &ArabayaBin::ArabaBinButton);
  }
};

// Only the officer on foot shows the button; the car itself does not.
void showWhileOfficerInside(SceneObject button, SceneObject other, bool inside);

}  // namespace dv::onfoot
