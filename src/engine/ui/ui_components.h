// The parts a UI element is made of: the canvas at the root of a UI tree, the layout rect, and the
// text, image, button, pointer-event and input-field parts. How they lay out and take the pointer
// is described in engine/ui/ui_system.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace dv::engine {

// The root of a UI tree; its rect is the whole reference canvas. Canvases with a higher
// sortOrder draw above the others and take the pointer first.
class CanvasComponent : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Canvas;
  int sortOrder = 0;

  ~CanvasComponent() override;
  ComponentKind kind() const override { return kKind; }
  // The UI system walks the trees of the active canvases alone, not the whole scene.
  void onActivated() override;
  void onDeactivated() override;
  static void describe(Describe<CanvasComponent, Component>& d) {
    d.field("sortOrder", &CanvasComponent::sortOrder);
  }
};

// Where an element sits in its parent's rect, in reference pixels with y down.
class RectComponent : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::UiRect;
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 size{100, 100};

  ComponentKind kind() const override { return kKind; }
  static void describe(Describe<RectComponent, Component>& d) {
    d.field("anchorMin", &RectComponent::anchorMin)
        .field("anchorMax", &RectComponent::anchorMax)
        .field("pivot", &RectComponent::pivot)
        .field("anchoredPosition", &RectComponent::anchoredPosition)
        .field("size", &RectComponent::size);
  }
};

class TextComponent : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::UiText;
  std::string text;
  Color color;
  float fontSize = 36;  // reference pixels a line
  // Where the lines sit in the rect: upperLeft .. lowerRight (see kAlignments).
  std::string alignment = "middleCenter";
  bool raycastTarget = false;

  ComponentKind kind() const override { return kKind; }
  std::optional<ComponentProblem> problem() const override;
  static void describe(Describe<TextComponent, Component>& d) {
    d.field("text", &TextComponent::text)
        .field("color", &TextComponent::color)
        .field("fontSize", &TextComponent::fontSize)
        .field("alignment", &TextComponent::alignment)
        .field("raycastTarget", &TextComponent::raycastTarget);
  }
};

// A text's alignment as fractions of its rect: 0 left/top, 0.5 centre, 1 right/bottom.
struct Alignment {
  float x = 0.5f, y = 0.5f;
};
Alignment alignmentOf(std::string_view name);

class ImageComponent : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::UiImage;
  Color color;
  float fillAmount = 1;
  // "simple" shows the whole image; "horizontal" fills from the left, "vertical" from the
  // bottom, "radial" clockwise from the top, each as far as fillAmount.
  std::string fillMethod = "simple";
  std::string sprite;
  bool raycastTarget = true;

  ComponentKind kind() const override { return kKind; }
  void onSceneReady() override { fillAmount = clamp01(fillAmount); }
  std::optional<ComponentProblem> problem() const override;
  static void describe(Describe<ImageComponent, Component>& d) {
    d.field("color", &ImageComponent::color)
        .field("fillAmount", &ImageComponent::fillAmount)
        .field("fillMethod", &ImageComponent::fillMethod)
        .field("sprite", &ImageComponent::sprite)
        .field("raycastTarget", &ImageComponent::raycastTarget);
  }
};

class ButtonComponent : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::UiButton;
  bool interactable = true;
  // A key or pad button that presses it too ("H", "Escape", "Pad Start"); empty for none.
  std::string key;
  std::vector<Binding> onClick;

  ComponentKind kind() const override { return kKind; }
  std::vector<Binding>* bindings(std::string_view list) override {
    return list == "onClick" ? &onClick : nullptr;
  }
  static void describe(Describe<ButtonComponent, Component>& d) {
    d.field("interactable", &ButtonComponent::interactable).field("key", &ButtonComponent::key);
  }
};

// Bindings fired by the pointer events of an element: hold buttons, draggable panels.
class PointerEventsComponent : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::UiPointerEvents;
  std::vector<Binding> onPress, onRelease, onDragBegin, onDrag;
  // A key or pad button held as a finger on it (a hold button); empty for none.
  std::string key;

  ComponentKind kind() const override { return kKind; }
  std::vector<Binding>* bindings(std::string_view list) override;
  static void describe(Describe<PointerEventsComponent, Component>& d) {
    d.field("key", &PointerEventsComponent::key);
  }
};

class InputFieldComponent : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::UiInputField;
  std::string text;
  bool raycastTarget = true;
  std::vector<Binding> onEndEdit;

  ComponentKind kind() const override { return kKind; }
  std::vector<Binding>* bindings(std::string_view list) override {
    return list == "onEndEdit" ? &onEndEdit : nullptr;
  }
  static void describe(Describe<InputFieldComponent, Component>& d) {
    d.field("text", &InputFieldComponent::text)
        .field("raycastTarget", &InputFieldComponent::raycastTarget);
  }
};

// The part of type C on an object, or null.
template <class C>
C* uiPart(const World& world, SceneObject o) {
  return world.component<C>(o, C::kKind);
}

}  // namespace dv::engine
