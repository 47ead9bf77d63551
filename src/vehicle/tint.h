// The look of the driving screen's toggle buttons: grey while their function is on, white while
// off.
#pragma once

#include "platform/components.h"
#include "platform/math.h"

namespace dv::vehicle {

inline void tintOn(UiImage image) { image.setColor(Color::grey()); }
inline void tintOff(UiImage image) { image.setColor(Color::white()); }

}  // namespace dv::vehicle
