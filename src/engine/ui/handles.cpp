// The platform's UI handles and screen service, answered by the running engine's UI model.
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"
#include "platform/components.h"
#include "platform/input.h"
#include "platform/runtime.h"

namespace dv {

using engine::Box;
using engine::ButtonComponent;
using engine::ImageComponent;
using engine::InputFieldComponent;
using engine::RectComponent;
using engine::TextComponent;
using engine::UiSystem;
using engine::World;

namespace {
// Accessors that return a reference hand this out when the part is missing, since a temporary
// string would be gone by the time the caller read it.
const std::string kEmpty;

// Looks the part up again on each call, by object, kind and slot, and gives null when the world
// has none there, which is why every accessor below tests the pointer first.
template <class C>
C* part(const ComponentHandle& h) {
  return World::current().component<C>(h.object(), C::kKind, h.slot());
}

// The exists() test matters: UiSystem::screenRect answers for an object without a Rect with its
// parent's rect, which would pass here for the handle's own.
std::optional<Box> screenBox(const UiRect& r) {
  auto* ui = UiSystem::current();
  return ui && r.exists() ? ui->screenRect(r.object()) : std::nullopt;
}
}  // namespace

bool UiRect::exists() const { return part<RectComponent>(*this) != nullptr; }
Vec2 UiRect::anchoredPosition() const {
  auto* r = part<RectComponent>(*this);
  return r ? r->anchoredPosition : Vec2{};
}
// Only the field is stored. Rects are worked out from the parts at each query, so a screenMin()
// right after this already gives the new place.
void UiRect::setAnchoredPosition(Vec2 p) {
  if (auto* r = part<RectComponent>(*this)) r->anchoredPosition = p;
}
// The stored size is what is added to the anchor span, not the laid-out width: with anchors at 0
// and 1 across a 2560 wide parent, a size.x of -40 lays out 2520 wide.
Vec2 UiRect::size() const {
  auto* r = part<RectComponent>(*this);
  return r ? r->size : Vec2{};
}
void UiRect::setSize(Vec2 s) {
  if (auto* r = part<RectComponent>(*this)) r->size = s;
}

// Zero can mean the screen's corner, but also no running UI, no Rect or an object under no canvas.
Vec2 UiRect::screenMin() const {
  auto box = screenBox(*this);
  return box ? box->min : Vec2{};
}
Vec2 UiRect::screenSize() const {
  auto box = screenBox(*this);
  return box ? box->size : Vec2{};
}
// The result is in reference pixels: on a 1280 x 720 screen the scale is 0.5, so a point 10 screen
// pixels right of the pivot gives x = 20.
Vec2 UiRect::screenToLocal(Vec2 screenPoint) const {
  auto* ui = UiSystem::current();
  return ui && exists() ? ui->screenToLocal(object_, screenPoint) : Vec2{};
}
// Geometry alone: elements drawn on top, raycastTarget and the active state play no part, unlike
// in UiSystem::hitTest.
bool UiRect::containsScreenPoint(Vec2 screenPoint) const {
  auto box = screenBox(*this);
  return box && box->contains(screenPoint);
}

bool UiText::exists() const { return part<TextComponent>(*this) != nullptr; }
// The reference points into the part, so copy the string to keep it past a setText.
const std::string& UiText::text() const {
  auto* t = part<TextComponent>(*this);
  return t ? t->text : kEmpty;
}
void UiText::setText(std::string_view text) {
  if (auto* t = part<TextComponent>(*this)) t->text = text;
}
Color UiText::color() const {
  auto* t = part<TextComponent>(*this);
  return t ? t->color : Color{};
}
void UiText::setColor(Color c) {
  if (auto* t = part<TextComponent>(*this)) t->color = c;
}

bool UiImage::exists() const { return part<ImageComponent>(*this) != nullptr; }
Color UiImage::color() const {
  auto* i = part<ImageComponent>(*this);
  return i ? i->color : Color{};
}
void UiImage::setColor(Color c) {
  if (auto* i = part<ImageComponent>(*this)) i->color = c;
}
float UiImage::fillAmount() const {
  auto* i = part<ImageComponent>(*this);
  return i ? i->fillAmount : 0;
}
// Keeps the 0 to 1 range that ImageComponent::onSceneReady sets up for loaded values: 1.3 is
// stored as 1.
void UiImage::setFillAmount(float amount) {
  if (auto* i = part<ImageComponent>(*this)) i->fillAmount = clamp01(amount);
}
const std::string& UiImage::sprite() const {
  auto* i = part<ImageComponent>(*this);
  return i ? i->sprite : kEmpty;
}
void UiImage::setSprite(std::string_view sprite) {
  if (auto* i = part<ImageComponent>(*this)) i->sprite = sprite;
}

bool UiButton::exists() const { return part<ButtonComponent>(*this) != nullptr; }
bool UiButton::interactable() const {
  auto* b = part<ButtonComponent>(*this);
  return b && b->interactable;
}
// Switching a button off during a press cancels its click, as the flag is read at release; the
// button still takes presses.
void UiButton::setInteractable(bool on) {
  if (auto* b = part<ButtonComponent>(*this)) b->interactable = on;
}

bool UiInputField::exists() const { return part<InputFieldComponent>(*this) != nullptr; }
const std::string& UiInputField::text() const {
  auto* f = part<InputFieldComponent>(*this);
  return f ? f->text : kEmpty;
}
// Does not fire onEndEdit; that is left to UiSystem::endEdit, so a binding may set the text
// without calling itself again.
void UiInputField::setText(std::string_view text) {
  if (auto* f = part<InputFieldComponent>(*this)) f->text = text;
}

// Drops any fraction of a pixel. The UI system refuses sizes below one, so 0 means that no UI is
// running.
int Screen::width() {
  auto* ui = UiSystem::current();
  return ui ? static_cast<int>(ui->screenSize().x) : 0;
}
int Screen::height() {
  auto* ui = UiSystem::current();
  return ui ? static_cast<int>(ui->screenSize().y) : 0;
}
// Headless the size is what the UI lays out against; in the window the window keeps its size.
// The full-screen flag is kept either way.
void Screen::setResolution(int width, int height, bool fullScreen) {
  if (auto* ui = UiSystem::current()) {
    // A size below one pixel on either side is dropped on the way, while the full-screen flag on
    // the next line is still stored.
    ui->requestResolution({static_cast<float>(width), static_cast<float>(height)});
    ui->setFullScreen(fullScreen);
  }
}
bool Screen::fullScreen() {
  auto* ui = UiSystem::current();
  return ui && ui->fullScreen();
}
int Screen::targetFrameRate() {
  auto* ui = UiSystem::current();
  return ui ? ui->targetFrameRate() : -1;
}
void Screen::setTargetFrameRate(int fps) {
  if (auto* ui = UiSystem::current()) ui->setTargetFrameRate(fps);
}

// One position serves all pointers: with two fingers down it is that of whichever had the latest
// event. Key presses leave it as it was.
Vec2 Input::pointerPosition() {
  auto* ui = UiSystem::current();
  return ui ? ui->pointerPosition() : Vec2{};
}

}  // namespace dv

namespace dv {

namespace {
engine::Picture* picture() {
  auto* ui = engine::UiSystem::current();
  return ui ? &ui->picture() : nullptr;
}
}  // namespace

// Clamped here, so 0.3 becomes 0.5 and 2 becomes 1. The automatic setting is a separate flag and
// stays as it is.
void Screen::setRenderScale(float scale) {
  if (auto* p = picture()) p->renderScale = clamp(scale, 0.5f, 1.0f);
}
void Screen::setRenderScaleAuto(bool on) {
  if (auto* p = picture()) p->renderScaleAuto = on;
}
float Screen::renderScale() {
  auto* p = picture();
  return p ? p->renderScale : 1;
}
bool Screen::renderScaleAuto() {
  auto* p = picture();
  return p && p->renderScaleAuto;
}
void Screen::setShadows(bool on) {
  if (auto* p = picture()) p->shadows = on;
}
// Without a running UI this is false, although a fresh Picture has shadows on.
bool Screen::shadows() {
  auto* p = picture();
  return p && p->shadows;
}
// A different value from the flag that setResolution stores and fullScreen() returns; neither
// changes the other.
void Screen::setWindowFullScreen(bool on) {
  if (auto* p = picture()) p->windowFullScreen = on;
}
bool Screen::windowFullScreen() {
  auto* p = picture();
  return p && p->windowFullScreen;
}

}  // namespace dv
