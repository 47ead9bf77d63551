// InputButton: a touch control of the driving screen (a pedal or a steering arrow) that holds a
// virtual input at its value while a finger is down on it, and at 0 once it lifts.
#pragma once

#include <string>

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::vehicle {

class InputButton : public SceneScript {
 public:
  std::string input;  // "throttle", "brake", "steer", "handbrake"
  float value = 1;

  void onPress(const Pointer&) override;
  void onRelease(const Pointer&) override;

  static void describe(Describe<InputButton>& d) {
    d.field("input", &InputButton::input).field("value", &InputButton::value);
  }
};

}  // namespace dv::vehicle
