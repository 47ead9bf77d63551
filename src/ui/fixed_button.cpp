#include "ui/fixed_button.h"

namespace dv::ui {

DV_SCRIPT(FixedButton);

}  // namespace dv::ui
