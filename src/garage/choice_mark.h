// ChoiceMark: marks a garage menu's current choice with a frame around its swatch: the choice
// whose place in the list is the stored value of the menu's key (paint, glass, spoiler, wheels),
// followed every frame, so it moves the moment a swatch is pressed.
#pragma once

#include <string>
#include <vector>

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::garage {

class ChoiceMark : public SceneScript {
 public:
  std::string key;                   // the stored int key, "ArabaRenk"
  std::vector<SceneObject> choices;  // in the order of the key's values, from 0
  SceneObject mark;                  // a frame under the swatches, larger than one
  void onFrame() override;

  static void describe(Describe<ChoiceMark>& d) {
    d.field("key", &ChoiceMark::key)
        .field("choices", &ChoiceMark::choices)
        .field("mark", &ChoiceMark::mark);
  }
};

}  // namespace dv::garage
