// OptionsBar: the bar of one options row; a press or a drag along it sets the row's option to
// the share of the bar left of the finger.
#pragma once

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::ui {

class OptionsBar : public SceneScript {
 public:
  SceneObject options;  // the object carrying the OptionsPanel
  int row = 1;          // which row, from 1

  void onPress(const Pointer& pointer) override { set(pointer); }
  void onDragMove(const Pointer& pointer) override { set(pointer); }

  static void describe(Describe<OptionsBar>& d) {
    d.field("options", &OptionsBar::options).field("row", &OptionsBar::row);
  }

 private:
  void set(const Pointer& pointer);
};

}  // namespace dv::ui
