/*
 * onBegin fills the clock, then each frame either counts down or, once the time has run out,
 * applies the time's-up state again.
 */
#include "missions/timer_script.h"

#include "missions/hide_list.h"
#include "platform/runtime.h"

namespace dv::missions {

void TimerScript::onBegin() {
  timesUpText.setActive(false);
  timerBar = object().image();
  timeLeft = maxTime;
}

void TimerScript::onFrame() {
  if (timeLeft > 0)
    countDown();
  else
    timesUp();
}

void TimerScript::countDown() {
  timeLeft -= Time::delta();
  // With 15 of 60 seconds left the bar is a quarter full.
  timerBar.setFillAmount(maxTime > 0 ? timeLeft / maxTime : 0);
}

void TimerScript::timesUp() {
  timesUpText.setActive(true);
  hideAllButSixth(obje);
}

DV_SCRIPT(TimerScript);

}  // namespace dv::missions
