#include "engine/ui/layout.h"

#include <algorithm>

#include "engine/ui/ui_components.h"

namespace dv::engine {

namespace {
Vec2 times(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vec2 kCentre{0.5f, 0.5f};
}  // namespace

CanvasPlacement CanvasPlacement::fit(Vec2 screen) {
  float s = std::min(screen.x / kReferenceCanvas.x, screen.y / kReferenceCanvas.y);
  return {s, screen * (1.0f / s)};
}

// As a RectTransform does it: the anchors span part of the parent, `size` adds to that span, and
// `anchoredPosition` places the pivot relative to the point between the anchors at the pivot.
Box layout(const RectComponent& rect, const Box& parent) {
  Vec2 lo = parent.min + times(rect.anchorMin, parent.size);
  Vec2 hi = parent.min + times(rect.anchorMax, parent.size);
  Vec2 size = hi - lo + rect.size;
  Vec2 pivotAt = lo + times(rect.pivot, hi - lo) + rect.anchoredPosition;
  return {pivotAt - times(rect.pivot, size), size};
}

std::optional<ElementRect> elementRect(const World& world, SceneObject o, Vec2 canvas) {
  const ObjectRecord* record = world.record(o);
  if (!record) return std::nullopt;
  auto at = [](Box box, Vec2 pivot) { return ElementRect{box, box.min + times(pivot, box.size)}; };
  if (uiPart<CanvasComponent>(world, o)) return at({{}, canvas}, kCentre);
  std::optional<ElementRect> parent = elementRect(world, world.parentOf(o), canvas);
  if (!parent) return std::nullopt;
  const auto* rect = uiPart<RectComponent>(world, o);
  return rect ? at(layout(*rect, parent->box), rect->pivot) : at(parent->box, kCentre);
}

}  // namespace dv::engine
