// Joystick: an on-screen stick. A finger dragged from its centre deflects it, horizontally and
// vertically each from -1 to 1 with the deflection's length at most 1; letting go centres it.
// Keyboard and controller reach it through two virtual inputs that add to the finger.
#pragma once

#include <string>

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::onfoot {

class Joystick : public SceneScript {
 public:
  float radius = 120;  // reference pixels of drag that give full deflection
  UiRect handle;       // the knob, moved with the finger
  std::string inputX;  // virtual input added to the horizontal deflection
  std::string inputY;  // and to the vertical one

  float Horizontal() const { return deflection().x; }
  float Vertical() const { return deflection().y; }
  Vec2 deflection() const;

  void onPress(const Pointer& p) override;
  void onDragMove(const Pointer& p) override;
  void onRelease(const Pointer& p) override;

  static void describe(Describe<Joystick>& d) {
    d.field("radius", &Joystick::radius)
        .field("handle", &Joystick::handle)
        .field("inputX", &Joystick::inputX)
        .field("inputY", &Joystick::inputY);
  }

 private:
  void follow(Vec2 screenPoint);
  Vec2 finger_;  // the finger's deflection, y up
};

// A deflection clamped to the unit circle.
Vec2 clampToUnit(Vec2 v);

}  // namespace dv::onfoot
