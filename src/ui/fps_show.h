// fpsShow: draws the smoothed real frame time and frame rate in red in the top-left corner of the
// screen ("16.7 ms (60 fps)"), unaffected by pause or time scale.
#pragma once

#include <string>

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::ui {

class fpsShow : public SceneScript {
 public:
  static constexpr float kSmoothing = 0.1f;  // share of each new frame time in the average

  void onFrame() override;
  void onOverlay(Overlay& overlay) override;

  // "{0:0.0} ms ({1:0.} fps)" for a frame time in seconds.
  static std::string caption(float seconds);

  static void describe(Describe<fpsShow>& d) { d.field("deltaTime", &fpsShow::deltaTime); }

 private:
  float deltaTime = 0;  // the smoothed frame time, seconds
};

}  // namespace dv::ui
