/*
 * BeginDrag must come first: it stores object minus pointer, which OnDrag adds back. Object 120
 * and pointer 100 store 20; pointer 150 then gives 170.
 */
#include "ui/ui_drag.h"

#include "platform/input.h"

namespace dv::ui {

void UIDrag::BeginDrag() {
  Vec2 pointer = Input::pointerPosition();
  offsetX = object().position().x - pointer.x;
  offsetY = object().position().y - pointer.y;
}

void UIDrag::OnDrag() {
  Vec2 pointer = Input::pointerPosition();
  object().setPosition({pointer.x + offsetX, pointer.y + offsetY, 0});
}

DV_SCRIPT(UIDrag);

}  // namespace dv::ui
