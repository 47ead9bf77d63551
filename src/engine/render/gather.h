// From the scene to a frame a backend draws: the drawing camera (the enabled one of highest
// depth on an active object), the sun and lamps, the environment, and every visible mesh of an
// active object, culled against the view, batched by mesh and material, glass sorted back to front.
#pragma once

#include "engine/render/frame_view.h"

namespace dv::engine {

class World;
class Looks;
class VisualSystem;

struct ViewOptions {
  int width = 1280, height = 720;  // pixels
  bool shadows = true;             // the sun's shadow map, when the sun casts
  bool glow = true;                // halos round the lit lamps
  int shadowTexels = 2048;         // a side of the backend's shadow map, which the view snaps to
};

// The tangent of half the vertical angle a camera of that field of view (degrees) shows on a
// screen of that width over height; Camera::tanHalfView.
float tanHalfView(float fieldOfView, float aspect);

FrameView gatherFrame(World& world, const Looks& looks, const VisualSystem& visuals,
                      const ViewOptions& options, RenderStats& stats);

}  // namespace dv::engine
