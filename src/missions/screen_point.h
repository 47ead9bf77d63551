// Where a world point shows on the screen through the camera the view is drawn with, for the
// guidance drawn over the view (the chase marker, the edge pointer, the traffic-stop marker).
#pragma once

#include "platform/components.h"
#include "platform/math.h"

namespace dv::missions {

// A part of the screen, in fractions of its width and height from the top-left corner.
struct ScreenBand {
  float left, top, right, bottom;
  bool holdsX(float x) const { return x >= left && x <= right; }
  bool holds(Vec2 p) const { return holdsX(p.x) && p.y >= top && p.y <= bottom; }
  Vec2 clamped(Vec2 p) const { return {clamp(p.x, left, right), clamp(p.y, top, bottom)}; }
};

struct ScreenPoint {
  bool ahead = false;  // in front of the camera
  Vec2 at;             // in fractions of the screen from its top-left corner, while ahead
  float side = 0;      // the point's x in the camera's frame: negative to the left
};

ScreenPoint screenPoint(Vec3 world);

// A point of the screen, in fractions, in the reference pixels of `canvas` from its centre.
Vec2 onCanvas(UiRect canvas, Vec2 at);

}  // namespace dv::missions
