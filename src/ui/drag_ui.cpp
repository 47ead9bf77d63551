/*
 * Moves a panel with the finger and then pulls it back inside its area. The start of a drag
 * records the panel's position and the pointer in area coordinates, and each move is measured from
 * that pair, so onDragBegin must run before onDragMove.
 */
#include "ui/drag_ui.h"

namespace dv::ui {

namespace {

Vec3 positionOf(UiRect r) { return {r.anchoredPosition().x, r.anchoredPosition().y, 0}; }

// The rect's corners in its own coordinates (reference pixels from its pivot).
Vec2 localMin(UiRect r) { return r.screenToLocal(r.screenMin()); }
Vec2 localMax(UiRect r) { return r.screenToLocal(r.screenMin() + r.screenSize()); }

// The lower bound wins when it is above the upper one and the value is below it.
float clampLowFirst(float v, float lo, float hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

}  // namespace

UiRect DragUI::panel() const { return dragObject.exists() ? dragObject : object().rect(); }

UiRect DragUI::area() const {
  if (dragArea.exists()) return dragArea;
  // Climbs until a parent has no rect; an object with no such parent is its own area.
  SceneObject top = object();
  while (top.parent().rect().exists()) top = top.parent();
  return top.rect();
}

void DragUI::onDragBegin(const Pointer& pointer) {
  UiRect moved = panel();
  if (!moved.exists()) return;
  originalPanelLocalPosition = positionOf(moved);
  originalLocalPointerPosition = area().screenToLocal(pointer.position);
}

void DragUI::onDragMove(const Pointer& pointer) {
  UiRect moved = panel();
  if (!moved.exists()) return;
  UiRect within = area();
  if (within.exists()) {
    Vec2 offset = within.screenToLocal(pointer.position) - originalLocalPointerPosition;
    moved.setAnchoredPosition(
        {originalPanelLocalPosition.x + offset.x, originalPanelLocalPosition.y + offset.y});
  }
  // Clamping after the move does not disturb the recorded start, so the panel leaves an edge only
  // when the finger comes back.
  ClampToArea();
}

void DragUI::ClampToArea() {
  UiRect moved = panel();
  UiRect within = area();
  if (!moved.exists() || !within.exists()) return;
  // Bounds for the anchored position: an area from -500 to 500 and a panel reaching 100 either
  // side of its pivot give -400 to 400.
  Vec2 minimum = localMin(within) - localMin(moved);
  Vec2 maximum = localMax(within) - localMax(moved);
  Vec2 at = moved.anchoredPosition();
  moved.setAnchoredPosition(
      {clampLowFirst(at.x, minimum.x, maximum.x), clampLowFirst(at.y, minimum.y, maximum.y)});
}

DV_SCRIPT(DragUI);

}  // namespace dv::ui
