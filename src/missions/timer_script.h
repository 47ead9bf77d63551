// TimerScript: the countdown of a checkpoint-run level. Its fill bar empties over the time limit
// in scaled seconds (a pause stops it); at zero it shows the time's-up message and hides the
// run's objects. Time's up pays nothing and stores nothing.
#pragma once

#include <array>

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::missions {

class TimerScript : public SceneScript {
 public:
  UiImage timerBar;    // the image on the timer's own object, taken at begin
  float maxTime = 0;   // seconds; the set-up of the run writes it before the timer begins
  float timeLeft = 0;  // seconds
  SceneObject timesUpText;
  std::array<SceneObject, 8> obje{};  // hidden at time's up, but obje6 is destroyed

  void onBegin() override;
  void onFrame() override;

  static void describe(Describe<TimerScript>& d) {
    d.field("timerBar", &TimerScript::timerBar)
        .field("maxTime", &TimerScript::maxTime)
        .field("timeLeft", &TimerScript::timeLeft)
        .field("timesUpText", &TimerScript::timesUpText)
        .family("obje", &TimerScript::obje);
  }

 private:
  void countDown();
  void timesUp();
};

}  // namespace dv::missions
