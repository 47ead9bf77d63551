/*
 * Copies go2's Euler angles to go, skipping the frame when go2 is unset.
 */
#include "ui/test.h"

namespace dv::ui {

void test::onFrame() {
  if (go2) go.setEulerAngles(go2.eulerAngles());
}

DV_SCRIPT(test);

}  // namespace dv::ui
