// FixedButton: a hold button. `Pressed` is true while a finger is down on it; the officer on
// foot reads it as the jump input.
#pragma once

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::ui {

class FixedButton : public SceneScript {
 public:
  bool Pressed = false;

  void onPress(const Pointer&) override { Pressed = true; }
  void onRelease(const Pointer&) override { Pressed = false; }

  static void describe(Describe<FixedButton>& d) { d.field("Pressed", &FixedButton::Pressed); }
};

}  // namespace dv::ui
