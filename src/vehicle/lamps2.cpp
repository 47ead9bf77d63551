/*
 * Runs the chase as a routine of three timed steps that ends by starting itself afresh.
 */
#include "vehicle/lamps2.h"

namespace dv::vehicle {

void Lamps2::onEnabled() { start(Example()); }

TimedRoutine Lamps2::Example() {
  // A step puts out the lamps the step before it lit, so this first one undoes the third.
  redLight3.setActive(false);
  redLight1.setActive(true);
  blueLight3.setActive(true);
  blueLight1.setActive(false);
  redLightSmall.setActive(false);
  blueLightSmall.setActive(true);
  co_await wait(kStepSeconds);
  redLight1.setActive(false);
  redLight2.setActive(true);
  blueLight2.setActive(true);
  blueLight3.setActive(false);
  blueLightSmall.setActive(false);
  // The small lamps do not change in the third step, so small red stays lit for 0.2 s and small
  // blue for 0.1 s.
  redLightSmall.setActive(true);
  co_await wait(kStepSeconds);
  redLight2.setActive(false);
  redLight3.setActive(true);
  blueLight1.setActive(true);
  blueLight2.setActive(false);
  co_await wait(kStepSeconds);
  start(Example());
}

DV_SCRIPT(Lamps2);

}  // namespace dv::vehicle
