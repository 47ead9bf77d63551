// CharacterSelect2: dresses the officer of the city in the stored character: that character's
// model, and its skeleton mapping on the officer's animation controller.
#pragma once

#include <array>
#include <string>

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::garage {

class CharacterSelect2 : public SceneScript {
 public:
  std::array<SceneObject, 4> karakter;
  AnimationPlayer characterAnim;
  std::array<std::string, 4> Avatar;  // skeleton mapping of each character, by name

  void onBegin() override;

  static void describe(Describe<CharacterSelect2>& d) {
    d.family("karakter", &CharacterSelect2::karakter)
        .field("characterAnim", &CharacterSelect2::characterAnim)
        .family("Avatar", &CharacterSelect2::Avatar);
  }
};

}  // namespace dv::garage
