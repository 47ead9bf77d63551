// EquipmentStrip: the driving screen's equipment buttons folded into one button. Folded, every
// button stands behind the fold button (still there for its key, hidden from the eye and the
// finger); unfolded, each stands at the place the content gives it, over a backing panel. Each
// button keeps its own action, bindings and tint.
#pragma once

#include <vector>

#include "platform/fields.h"
#include "platform/math.h"
#include "platform/scene_script.h"

namespace dv::vehicle {

class EquipmentStrip : public SceneScript {
 public:
  SceneObject fold;                  // the button that folds and unfolds the strip
  SceneObject back;                  // the panel behind the unfolded buttons
  std::vector<SceneObject> buttons;  // each at its unfolded place in the content
  bool open = false;

  void onBegin() override;
  // The fold button's action.
  void Toggle();

  static void describe(Describe<EquipmentStrip>& d) {
    d.field("fold", &EquipmentStrip::fold)
        .field("back", &EquipmentStrip::back)
        .field("buttons", &EquipmentStrip::buttons)
        .field("open", &EquipmentStrip::open)
        .action("Toggle", &EquipmentStrip::Toggle);
  }

 private:
  void place();
  std::vector<Vec2> unfolded_;  // reference pixels, each button's place in the content
};

}  // namespace dv::vehicle
