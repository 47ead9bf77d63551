// DragUI: lets the player drag a UI panel with a finger and keeps the panel inside its drag
// area. A panel's position is its rect's anchored position, in reference pixels.
#pragma once

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::ui {

class DragUI : public SceneScript {
 public:
  UiRect dragObject;  // the panel that moves; when empty, the script's own element
  UiRect dragArea;    // the area it stays in; when empty, the outermost UI element above
  Vec2 originalLocalPointerPosition;  // at the start of the drag, in the area's coordinates
  Vec3 originalPanelLocalPosition;    // the panel's position at the start of the drag

  void onDragBegin(const Pointer& pointer) override;
  void onDragMove(const Pointer& pointer) override;
  void ClampToArea();

  static void describe(Describe<DragUI>& d) {
    d.field("dragObject", &DragUI::dragObject)
        .field("dragArea", &DragUI::dragArea)
        .field("originalLocalPointerPosition", &DragUI::originalLocalPointerPosition)
        .field("originalPanelLocalPosition", &DragUI::originalPanelLocalPosition);
    d.action("ClampToArea", &DragUI::ClampToArea);
  }

 private:
  // Resolved afresh at every use, nothing cached.
  UiRect panel() const;
  UiRect area() const;
};

}  // namespace dv::ui
