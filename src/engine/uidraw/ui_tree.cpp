// The retained UI tree drawn in the UI system's draw order (children over their parents): images
// with their fill, texts with their size, colour and alignment, buttons' pressed and disabled
// looks, input fields with their caret.
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/world.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"
#include "engine/uidraw/icons.h"
#include "engine/uidraw/model_picture.h"
#include "engine/uidraw/painter.h"

namespace dv::engine {

namespace {

constexpr float kPressedTint = 0.78f;   // a held button's colour, times
constexpr float kDisabledAlpha = 0.5f;  // a non-interactable button's alpha, times
constexpr int kRadialSteps = 72;        // fan triangles of a full radial fill
constexpr float kFieldPadding = 12;     // reference pixels inside an input field
constexpr double kCaretBlink = 0.5;     // seconds on, then off

ImU32 packed(Color c) {
  return ImGui::ColorConvertFloat4ToU32({clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)});
}

// The point of the rect's edge in direction `angle` (radians clockwise from up) from its centre.
ImVec2 edgePoint(ImVec2 c, ImVec2 half, float angle) {
  float dx = std::sin(angle), dy = -std::cos(angle);
  float t = std::min(std::fabs(dx) > 1e-6f ? half.x / std::fabs(dx) : 1e9f,
                     std::fabs(dy) > 1e-6f ? half.y / std::fabs(dy) : 1e9f);
  return {c.x + dx * t, c.y + dy * t};
}

// A whole turn is one polygon round the rim; less is cut into convex pieces of at most half a turn
// from the centre. A fan of thin triangles would fringe each spoke with anti-aliasing: seams
// through a translucent fill, and several times the vertices.
void radialFill(ImDrawList* d, ImVec2 lo, ImVec2 hi, float amount, ImU32 colour, bool round) {
  ImVec2 c{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2}, half{(hi.x - lo.x) / 2, (hi.y - lo.y) / 2};
  int steps = std::max(1, static_cast<int>(std::ceil(kRadialSteps * amount)));
  auto at = [&](int i) {
    float a = 2 * kPi * amount * static_cast<float>(i) / static_cast<float>(steps);
    return round ? ImVec2{c.x + std::sin(a) * half.x, c.y - std::cos(a) * half.y}
                 : edgePoint(c, half, a);
  };
  if (amount >= 1) {
    for (int i = 0; i < steps; ++i) d->PathLineTo(at(i));
    return d->PathFillConvex(colour);
  }
  for (int from = 0; from < steps; from += kRadialSteps / 2) {
    d->PathLineTo(c);
    for (int i = from; i <= std::min(steps, from + kRadialSteps / 2); ++i) d->PathLineTo(at(i));
    d->PathFillConvex(colour);
  }
}

// The screen direction (y down) that a turned element's +x axis takes: a dial's needle is turned
// by its object's rotation, which layout ignores. Empty for an element that is not turned.
std::optional<ImVec2> turnedAxis(SceneObject o) {
  Vec3 x = o.rotation() * Vec3::right();
  float length = std::hypot(x.x, x.y);
  if (length < 1e-4f || (std::fabs(x.y) < 1e-4f && x.x > 0)) return std::nullopt;
  return ImVec2{x.x / length, -x.y / length};
}

// The rect drawn as a quad turned about its pivot.
void turnedQuad(ImDrawList* d, ImVec2 lo, ImVec2 hi, Vec2 pivot, ImVec2 ax, ImU32 colour) {
  ImVec2 p{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
  ImVec2 ay{-ax.y, ax.x};
  auto at = [&](float x, float y) {
    float u = x - p.x, v = y - p.y;
    return ImVec2{p.x + u * ax.x + v * ay.x, p.y + u * ax.y + v * ay.y};
  };
  d->AddQuadFilled(at(lo.x, lo.y), at(hi.x, lo.y), at(hi.x, hi.y), at(lo.x, hi.y), colour);
}

// The vertices from `first` on, turned about `p` as turnedQuad turns a rect: a turned text.
void turnVertices(ImDrawList* d, int first, ImVec2 p, ImVec2 ax) {
  ImVec2 ay{-ax.y, ax.x};
  for (int i = first; i < d->VtxBuffer.Size; ++i) {
    ImVec2& v = d->VtxBuffer[i].pos;
    float u = v.x - p.x, w = v.y - p.y;
    v = {p.x + u * ax.x + w * ay.x, p.y + u * ax.y + w * ay.y};
  }
}

Color lookOf(const World& world, const UiSystem& ui, SceneObject o, Color c) {
  const auto* button = uiPart<ButtonComponent>(world, o);
  if (!button) return c;
  if (!button->interactable) return {c.r, c.g, c.b, c.a * kDisabledAlpha};
  if (ui.isPressed(o)) return {c.r * kPressedTint, c.g * kPressedTint, c.b * kPressedTint, c.a};
  return c;
}

}  // namespace

void UiPainter::image(const World& world, const UiSystem& ui, SceneObject o) {
  const auto* img = uiPart<ImageComponent>(world, o);
  auto box = ui.screenRect(o);
  if (!img || !box || img->fillAmount <= 0) return;
  ImDrawList* d = ImGui::GetBackgroundDrawList();
  ImU32 colour = packed(lookOf(world, ui, o, img->color));
  ImVec2 lo{box->min.x, box->min.y}, hi{box->min.x + box->size.x, box->min.y + box->size.y};
  if (auto ax = turnedAxis(o)) {
    const auto* rect = uiPart<RectComponent>(world, o);
    return turnedQuad(d, lo, hi, rect ? rect->pivot : Vec2{0.5f, 0.5f}, *ax, colour);
  }
  // Sprites are drawn, not loaded: "circle" an ellipse in the rect, "rounded" a rounded rect,
  // "icon:NAME" one of the icons, "model:NAME" a picture of a model.
  if (drawIcon(d, img->sprite, lo, hi, colour) || drawModelPicture(d, img->sprite, lo, hi)) return;
  bool round = img->sprite == "circle";
  float f = img->fillAmount;
  if (img->fillMethod == "radial" && f < 1) return radialFill(d, lo, hi, f, colour, round);
  ImVec2 shownLo = lo, shownHi = hi;
  if (img->fillMethod == "horizontal") shownHi.x = lo.x + (hi.x - lo.x) * f;
  if (img->fillMethod == "vertical") shownLo.y = hi.y - (hi.y - lo.y) * f;
  if (round && f >= 1) return radialFill(d, lo, hi, 1, colour, true);
  if (round) {
    d->PushClipRect(shownLo, shownHi, true);
    radialFill(d, lo, hi, 1, colour, true);
    d->PopClipRect();
    return;
  }
  lo = shownLo;
  hi = shownHi;
  float rounding = img->sprite == "rounded" ? std::min(hi.y - lo.y, hi.x - lo.x) * 0.2f : 0;
  d->AddRectFilled(lo, hi, colour, rounding);
}

void UiPainter::textOf(const World& world, const UiSystem& ui, SceneObject o, float scale,
                       const std::string* override) {
  const auto* t = uiPart<TextComponent>(world, o);
  const auto* field = uiPart<InputFieldComponent>(world, o);
  auto box = ui.screenRect(o);
  if (!box || (!t && !field)) return;
  const std::string& text = override ? *override : field ? field->text : t->text;
  float px = (t ? t->fontSize : 36) * scale;
  Color colour = t ? t->color : Color{0.1f, 0.1f, 0.1f, 1};
  Alignment align = field ? Alignment{0, 0.5f} : alignmentOf(t->alignment);
  float pad = field ? kFieldPadding * scale : 0;
  ImVec2 lo{box->min.x + pad, box->min.y};
  float width = std::max(1.0f, box->size.x - 2 * pad);
  // Lines wrap at the rect's width; each line is placed by the alignment on its own.
  std::vector<std::pair<const char*, const char*>>& lines = lines_;
  lines.clear();
  const char* p = text.c_str();
  const char* end = p + text.size();
  while (p <= end) {
    const char* nl = std::find(p, end, '\n');
    const char* q = p;
    do {
      const char* wrap = font_->CalcWordWrapPositionA(px / font_->FontSize, q, nl, width);
      if (wrap == q && q < nl) ++wrap;
      lines.emplace_back(q, wrap);
      q = wrap;
      while (q < nl && *q == ' ') ++q;
    } while (q < nl);
    p = nl + 1;
  }
  float total = px * static_cast<float>(lines.size());
  float y = lo.y + (box->size.y - total) * align.y;
  ImDrawList* d = ImGui::GetBackgroundDrawList();
  int first = d->VtxBuffer.Size;
  float lastRight = lo.x;
  for (auto [b, e] : lines) {
    float w = font_->CalcTextSizeA(px, FLT_MAX, 0, b, e).x;
    float x = lo.x + (width - w) * align.x;
    d->AddText(font_, px, {x, y}, packed(colour), b, e);
    lastRight = x + w;
    y += px;
  }
  if (auto ax = turnedAxis(o)) {
    const auto* rect = uiPart<RectComponent>(world, o);
    Vec2 pivot = rect ? rect->pivot : Vec2{0.5f, 0.5f};
    turnVertices(d, first, {box->min.x + box->size.x * pivot.x, box->min.y + box->size.y * pivot.y},
                 *ax);
  }
  bool caretOn = override && std::fmod(clock_, 2 * kCaretBlink) < kCaretBlink;
  if (caretOn)
    d->AddLine({lastRight + 2, y - px * 0.9f}, {lastRight + 2, y - px * 0.1f}, packed(colour),
               std::max(1.0f, 2 * scale));
}

void UiPainter::uiTree(const World& world, const UiSystem& ui, const TextEdit* edit) {
  float scale = CanvasPlacement::fit(ui.screenSize()).scale;
  for (SceneObject o : ui.drawOrder()) {
    image(world, ui, o);
    bool editing = edit && edit->field == o;
    if (uiPart<TextComponent>(world, o) || uiPart<InputFieldComponent>(world, o))
      textOf(world, ui, o, scale, editing ? &edit->text : nullptr);
  }
}

}  // namespace dv::engine
