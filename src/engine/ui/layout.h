// UI geometry: rects in reference-canvas pixels (y down) and where the reference canvas lands on
// the screen.
#pragma once

#include <optional>

#include "platform/math.h"
#include "platform/scene_object.h"

namespace dv::engine {

class World;
class RectComponent;

inline constexpr Vec2 kReferenceCanvas{2560, 1440};

// An axis-aligned rectangle: top-left corner and size.
struct Box {
  Vec2 min;
  Vec2 size;
  // Half-open, so that elements sharing an edge never both hold a point on it.
  bool contains(Vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
  }
  Vec2 centre() const { return min + size * 0.5f; }
};

// The reference canvas scaled by min(screenW / 2560, screenH / 1440), so that all of it fits the
// screen; on a screen of another shape the canvas's rect stretches along the longer side to the
// screen's edges, so that what is anchored to an edge or corner sits at the screen's.
struct CanvasPlacement {
  float scale = 1;
  Vec2 canvas = kReferenceCanvas;  // the screen in reference pixels

  static CanvasPlacement fit(Vec2 screen);
  Vec2 toScreen(Vec2 reference) const { return reference * scale; }
  Vec2 toReference(Vec2 screen) const { return screen * (1.0f / scale); }
  Box toScreen(const Box& reference) const {
    return {toScreen(reference.min), reference.size * scale};
  }
};

// The rect of `rect` laid out in its parent's rect.
Box layout(const RectComponent& rect, const Box& parent);

// An element's rect and pivot point in reference pixels, on a canvas of that many reference
// pixels; nothing when the object is under no canvas. An object without a Rect fills its
// parent's rect, pivot at the centre.
struct ElementRect {
  Box box;
  Vec2 pivot;
};
std::optional<ElementRect> elementRect(const World& world, SceneObject o, Vec2 canvas);

}  // namespace dv::engine
