// UIDrag: makes an object follow the pointer at the offset where the drag began, without any
// limit. Its two actions are bound to the object's drag-begin and drag events.
#pragma once

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::ui {

class UIDrag : public SceneScript {
 public:
  void BeginDrag();
  void OnDrag();

  static void describe(Describe<UIDrag>& d) {
    d.action("BeginDrag", &UIDrag::BeginDrag).action("OnDrag", &UIDrag::OnDrag);
  }

 private:
  float offsetX = 0;  // object minus pointer at the start of the drag, screen pixels
  float offsetY = 0;
};

}  // namespace dv::ui
