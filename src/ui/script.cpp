/*
 * Works one way: cam1 goes off, cam2 on, and repeating changes nothing.
 */
#include "ui/script.h"

namespace dv::ui {

void Script::IcCamera() {
  cam1.setActive(false);
  cam2.setActive(true);
}

DV_SCRIPT(Script);

}  // namespace dv::ui
