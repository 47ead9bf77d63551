/*
 * Starts a coroutine at begin that waits, then sets the global time scale to 0.
 */
#include "flow/finish_menu.h"

#include "platform/runtime.h"

namespace dv::flow {

void FinishMenu::onBegin() { start(Example()); }

TimedRoutine FinishMenu::Example() {
  co_await wait(kFreezeAfter);
  Time::setScale(0);
}

DV_SCRIPT(FinishMenu);

}  // namespace dv::flow
