// Spoilers: fits one of the 13 rear spoilers to the police car, or none, stores the choice and
// fits the stored one when a scene that holds the script begins.
#pragma once

#include <array>

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::garage {

class Spoilers : public SceneScript {
 public:
  static constexpr int kSpoilers = 13;

  SoundSource click;
  std::array<SceneObject, kSpoilers> spoiler;  // spoiler1 .. spoiler13

  void onBegin() override;

  void DisableAll();
  void SpoilerNO();

  static void describe(Describe<Spoilers>& d) {
    d.field("click", &Spoilers::click)
        .family("spoiler", &Spoilers::spoiler)
        .action("DisableAll", &Spoilers::DisableAll)
        .action("SpoilerNO", &Spoilers::SpoilerNO)
        .actionFamily("Spoiler", "", kSpoilers, &Spoilers::fit);
  }

 private:
  // Spoiler n, from 1.
  void fit(int n);
};

}  // namespace dv::garage
