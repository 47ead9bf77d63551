// KontrolSec1: the control-scheme choice. Until the player has chosen once, every visit of the
// city waits, frozen and silent, behind the choice panel; a choice sets the vehicle package's
// mobile controller type and is remembered as made.
#pragma once

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::vehicle {

class KontrolSec1 : public SceneScript {
 public:
  SceneObject obje1;       // the choice panel
  SceneObject siyahEkran;  // shown once the game runs
  SoundSource click;

  void onBegin() override;
  void DireksiyonSec();
  void ArrowSec();
  void GyroSec();

  static void describe(Describe<KontrolSec1>& d) {
    d.field("obje1", &KontrolSec1::obje1)
        .field("siyahEkran", &KontrolSec1::siyahEkran)
        .field("click", &KontrolSec1::click)
        .action("DireksiyonSec", &KontrolSec1::DireksiyonSec)
        .action("ArrowSec", &KontrolSec1::ArrowSec)
        .action("GyroSec", &KontrolSec1::GyroSec);
  }

 private:
  void run();
  void choose(int stored);
};

}  // namespace dv::vehicle
