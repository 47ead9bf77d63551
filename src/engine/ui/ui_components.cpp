/*
 * Checks the names content gives for text alignments and image fill methods, hands out binding
 * lists by name, and keeps the UI system's list of active canvases current. One alignment table
 * serves both the check and the lookup, so a name that passes problem() has a place in
 * alignmentOf. Canvases join the list on activation and leave it on deactivation or destruction.
 */
#include "engine/ui/ui_components.h"

#include "engine/ui/ui_system.h"

namespace dv::engine {

namespace {

struct NamedAlignment {
  std::string_view name;
  Alignment at;
};
constexpr NamedAlignment kAlignments[] = {
    {"upperLeft", {0, 0}},     {"upperCenter", {0.5f, 0}},     {"upperRight", {1, 0}},
    {"middleLeft", {0, 0.5f}}, {"middleCenter", {0.5f, 0.5f}}, {"middleRight", {1, 0.5f}},
    {"lowerLeft", {0, 1}},     {"lowerCenter", {0.5f, 1}},     {"lowerRight", {1, 1}},
};

// The message in ImageComponent::problem() spells these names out again, so a new one goes in both
// places.
constexpr std::string_view kFillMethods[] = {"simple", "horizontal", "vertical", "radial"};

}  // namespace

Alignment alignmentOf(std::string_view name) {
  for (const auto& a : kAlignments)
    if (a.name == name) return a.at;
  // An unknown name gives the default Alignment, 0.5 and 0.5, the same as middleCenter.
  return {};
}

std::optional<ComponentProblem> TextComponent::problem() const {
  // One problem is reported at a time, the size before the alignment. Zero passes.
  if (fontSize < 0) return ComponentProblem{"fontSize", "a font size cannot be negative"};
  for (const auto& a : kAlignments)
    if (a.name == alignment) return std::nullopt;
  return ComponentProblem{"alignment", "no text alignment is called '" + alignment +
                                           "' (upperLeft .. lowerRight, e.g. middleCenter)"};
}

std::optional<ComponentProblem> ImageComponent::problem() const {
  for (std::string_view m : kFillMethods)
    if (m == fillMethod) return std::nullopt;
  return ComponentProblem{"fillMethod", "no fill method is called '" + fillMethod +
                                            "' (simple, horizontal, vertical or radial)"};
}

std::vector<Binding>* PointerEventsComponent::bindings(std::string_view list) {
  if (list == "onPress") return &onPress;
  if (list == "onRelease") return &onRelease;
  if (list == "onDragBegin") return &onDragBegin;
  if (list == "onDrag") return &onDrag;
  return nullptr;
}

void CanvasComponent::onActivated() {
  if (auto* ui = UiSystem::current()) ui->enter(*this);
}
void CanvasComponent::onDeactivated() {
  if (auto* ui = UiSystem::current()) ui->leave(*this);
}
// The UI system holds plain pointers, and drawOrder would read a destroyed canvas left in its
// list. Leaving twice does no harm, as the erase then finds nothing.
CanvasComponent::~CanvasComponent() { onDeactivated(); }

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
