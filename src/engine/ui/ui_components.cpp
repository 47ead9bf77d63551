#include "engine/ui/ui_components.h"

#include "engine/ui/ui_system.h"

namespace dv::engine {

std::vector<Binding>* PointerEventsComponent::bindings(std::string_view list) {
  if (list == "onPress") return &onPress;
  if (list == "onRelease") return &onRelease;
  if (list == "onDragBegin") return &onDragBegin;
  if (list == "onDrag") return &onDrag;
  return nullptr;
}

void registerUiComponents() {
  registerComponent<CanvasComponent>("Canvas");
  registerComponent<RectComponent>("Rect");
  registerComponent<TextComponent>("Text");
  registerComponent<ImageComponent>("Image");
  registerComponent<ButtonComponent>("Button");
  registerComponent<PointerEventsComponent>("PointerEvents");
  registerComponent<InputFieldComponent>("InputField");
}

}  // namespace dv::engine
