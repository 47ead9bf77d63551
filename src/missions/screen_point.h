// Where a world point shows on the screen through the camera the view is drawn with, for the
// guidance drawn over the view (the chase marker, the edge pointer, the traffic-stop marker).
#pragma once

#include "platform/components.h"
#include "platform/math.h"

namespace dv::missions {

struct ScreenPoint {
  bool ahead = false;    // in front of the camera
  bool inView = false;   // ahead and inside the screen, short of its margin
  Vec2 local;            // in the canvas's reference pixels from its centre, y down
  float side = 0;        // the point's x in the camera's frame: negative to the left
};

// `canvas` is the UI element the local point is measured on; `margin` is the part of each half
// of the screen kept free at its edges (0.1: a tenth).
ScreenPoint screenPoint(Vec3 world, UiRect canvas, float margin);

}  // namespace dv::missions
