// Checkpoint: one checkpoint of a checkpoint-run level. Passing an intermediate one hands over to
// the next of the chain; the final one advances the stored run level, pays its coins and shows
// the level's success screen.
#pragma once

#include <array>

#include "flow/coin_amount.h"
#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::missions {

class Checkpoint : public SceneScript {
 public:
  SceneObject kendi;   // this checkpoint's own visible object
  SceneObject kendi2;  // the next checkpoint of the chain
  SoundSource ses;     // pass sound
  SoundSource Success;
  int VerilecekCoin = 0;  // coins the final checkpoint pays
  UiText coinText;
  SceneObject FinalScreen;
  std::array<SceneObject, 7> obje{};  // hidden at the level's end, but obje6 is destroyed
  bool final = false;                 // the level's final checkpoint

  void onZoneEnter(SceneObject other) override;

  static void describe(Describe<Checkpoint>& d) {
    d.field("kendi", &Checkpoint::kendi)
        .field("kendi2", &Checkpoint::kendi2)
        .field("ses", &Checkpoint::ses)
        .field("Success", &Checkpoint::Success)
        .field("VerilecekCoin", &Checkpoint::VerilecekCoin, flow::kCoinAmount)
        .field("coinText", &Checkpoint::coinText)
        .field("FinalScreen", &Checkpoint::FinalScreen)
        .family("obje", &Checkpoint::obje)
        .field("final", &Checkpoint::final);
  }

 private:
  void handOver();
  void finishLevel();
  bool finished_ = false;  // a second contact in the same step must not pay again
};

}  // namespace dv::missions
