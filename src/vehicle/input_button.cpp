/*
 * Writes the named virtual input on press and release only, with no work per frame.
 */
#include "vehicle/input_button.h"

#include "platform/input.h"

namespace dv::vehicle {

void InputButton::onPress(const Pointer&) { Input::set(input, value); }
void InputButton::onRelease(const Pointer&) { Input::set(input, 0); }

DV_SCRIPT(InputButton);

}  // namespace dv::vehicle
