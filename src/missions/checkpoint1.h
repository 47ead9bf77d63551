// Checkpoint1: the finish point of a numbered level. Reaching it (by car or on foot) moves the
// stored level on, pays its coins, shows the finish panel and switches the vehicle's control and
// the crash reaction off.
#pragma once

#include "flow/coin_amount.h"
#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"
#include "world/araba_crash.h"

namespace dv::missions {

class Checkpoint1 : public SceneScript {
 public:
  SceneObject kendi;  // the finish point's own object
  SoundSource ses;
  int VerilecekCoin = 0;  // coins paid at the finish
  UiText coinText;        // shows them grouped, "1,500"
  SceneObject FinishMenu;
  SceneObject car;                       // the vehicle whose control is switched off
  ScriptRef<world::ArabaCrash> script2;  // the crash reaction, removed at the finish
  SceneObject CrashSound;

  void onZoneEnter(SceneObject other) override;

  static void describe(Describe<Checkpoint1>& d) {
    d.field("kendi", &Checkpoint1::kendi)
        .field("ses", &Checkpoint1::ses)
        .field("VerilecekCoin", &Checkpoint1::VerilecekCoin, flow::kCoinAmount)
        .field("coinText", &Checkpoint1::coinText)
        .field("FinishMenu", &Checkpoint1::FinishMenu)
        .field("car", &Checkpoint1::car)
        .field("script2", &Checkpoint1::script2)
        .field("CrashSound", &Checkpoint1::CrashSound);
  }

 private:
  bool finished_ = false;  // the car and the officer arriving in one step pay once
};

}  // namespace dv::missions
