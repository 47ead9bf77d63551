// The driving screen's icons, drawn from shapes in the image's rect and colour: an Image whose
// sprite is "icon:NAME" shows the icon NAME instead of a filled rect.
#include "engine/uidraw/icons.h"

#include <algorithm>
#include <cmath>

namespace dv::engine {

namespace {

// An icon drawn in a square of side `s` whose top-left corner is `o`.
using Draw = void (*)(ImDrawList*, ImVec2 o, float s, ImU32 c);

// Turns icon coordinates, 0 to 1 from the top-left corner with y downwards, into pixels: with o =
// {100, 50} and s = 40, the point (0.5, 0.7) lands on {120, 78}.
ImVec2 at(ImVec2 o, float s, float x, float y) { return {o.x + x * s, o.y + y * s}; }

// Three strokes fanning out above (cx, cy), between the radii `from` and `to`, both fractions of
// s. The angles are negative because y grows downwards: -1.57 points straight up, -2.4 up and
// left, -0.75 up and right.
void rays(ImDrawList* d, ImVec2 o, float s, ImU32 c, float cx, float cy, float from, float to) {
  for (float a : {-2.4f, -1.57f, -0.75f}) {
    ImVec2 dir{std::cos(a), std::sin(a)};
    d->AddLine(at(o, s, cx + dir.x * from, cy + dir.y * from),
               at(o, s, cx + dir.x * to, cy + dir.y * to), c, s * 0.07f);
  }
}

void siren(ImDrawList* d, ImVec2 o, float s, ImU32 c) {
  // From pi to two pi the arc runs over the top, from left to right; filling it closes the flat
  // side and empties the path for the next shape.
  d->PathArcTo(at(o, s, 0.5f, 0.7f), s * 0.25f, 3.1416f, 6.2832f);
  d->PathFillConvex(c);
  d->AddRectFilled(at(o, s, 0.18f, 0.72f), at(o, s, 0.82f, 0.86f), c, s * 0.03f);
  rays(d, o, s, c, 0.5f, 0.62f, 0.36f, 0.5f);
}

void siren2(ImDrawList* d, ImVec2 o, float s, ImU32 c) {
  siren(d, o, s, c);
  // The highlight keeps its own translucent white whatever `c` is, and must follow the siren to
  // lie on top of it.
  d->AddCircleFilled(at(o, s, 0.5f, 0.58f), s * 0.07f, IM_COL32(255, 255, 255, 200));
}

void buzzer(ImDrawList* d, ImVec2 o, float s, ImU32 c) {
  d->PathArcTo(at(o, s, 0.5f, 0.55f), s * 0.28f, 3.1416f, 6.2832f);
  // The arc ended at its right side, so the lower right corner comes before the lower left;
  // swapped, the outline would cross itself.
  d->PathLineTo(at(o, s, 0.86f, 0.78f));
  d->PathLineTo(at(o, s, 0.14f, 0.78f));
  d->PathFillConvex(c);
  d->AddCircleFilled(at(o, s, 0.5f, 0.86f), s * 0.08f, c);
}

void radio(ImDrawList* d, ImVec2 o, float s, ImU32 c) {
  d->AddRectFilled(at(o, s, 0.32f, 0.3f), at(o, s, 0.68f, 0.92f), c, s * 0.06f);
  d->AddLine(at(o, s, 0.4f, 0.3f), at(o, s, 0.4f, 0.06f), c, s * 0.07f);
  d->AddRectFilled(at(o, s, 0.38f, 0.4f), at(o, s, 0.62f, 0.58f), IM_COL32(255, 255, 255, 200));
}

void lightBar(ImDrawList* d, ImVec2 o, float s, ImU32 c) {
  d->AddRectFilled(at(o, s, 0.08f, 0.55f), at(o, s, 0.92f, 0.75f), c, s * 0.05f);
  d->AddRectFilled(at(o, s, 0.16f, 0.4f), at(o, s, 0.44f, 0.56f), c, s * 0.05f);
  d->AddRectFilled(at(o, s, 0.56f, 0.4f), at(o, s, 0.84f, 0.56f), c, s * 0.05f);
  rays(d, o, s, c, 0.5f, 0.45f, 0.3f, 0.44f);
}

void lamp(ImDrawList* d, ImVec2 o, float s, ImU32 c) {
  // A quarter turn to three quarters passes through the left, giving a half disc that bulges left.
  // The strip after it starts at 0.41, just inside the flat side at 0.42, so no seam shows.
  d->PathArcTo(at(o, s, 0.42f, 0.5f), s * 0.26f, 1.5708f, 4.7124f);
  d->PathFillConvex(c);
  d->AddRectFilled(at(o, s, 0.41f, 0.24f), at(o, s, 0.5f, 0.76f), c);
  for (float y : {0.3f, 0.5f, 0.7f})
    d->AddLine(at(o, s, 0.6f, y), at(o, s, 0.92f, y), c, s * 0.07f);
}

void hazards(ImDrawList* d, ImVec2 o, float s, ImU32 c) {
  d->AddTriangle(at(o, s, 0.5f, 0.12f), at(o, s, 0.9f, 0.85f), at(o, s, 0.1f, 0.85f), c, s * 0.09f);
  d->AddTriangle(at(o, s, 0.5f, 0.42f), at(o, s, 0.67f, 0.72f), at(o, s, 0.33f, 0.72f), c,
                 s * 0.06f);
}

void arrow(ImDrawList* d, ImVec2 o, float s, ImU32 c, float dir) {
  // `dir` is 1 or -1 and mirrors the arrow about the middle: 1 puts tip, base and tail at 0.9,
  // 0.55 and 0.12, -1 at 0.1, 0.45 and 0.88.
  float tip = 0.5f + 0.4f * dir, base = 0.5f + 0.05f * dir;
  d->AddTriangleFilled(at(o, s, tip, 0.5f), at(o, s, base, 0.18f), at(o, s, base, 0.82f), c);
  float tail = 0.5f - 0.38f * dir;
  // Pointing left, the tail lies to the right of the base, so min and max put the rectangle's
  // corners back in order.
  d->AddRectFilled(at(o, s, std::min(tail, base), 0.38f), at(o, s, std::max(tail, base), 0.62f), c);
}

void left(ImDrawList* d, ImVec2 o, float s, ImU32 c) { arrow(d, o, s, c, -1); }
void right(ImDrawList* d, ImVec2 o, float s, ImU32 c) { arrow(d, o, s, c, 1); }

void horn(ImDrawList* d, ImVec2 o, float s, ImU32 c) {
  d->AddRectFilled(at(o, s, 0.1f, 0.38f), at(o, s, 0.32f, 0.62f), c);
  d->AddQuadFilled(at(o, s, 0.3f, 0.38f), at(o, s, 0.7f, 0.12f), at(o, s, 0.7f, 0.88f),
                   at(o, s, 0.3f, 0.62f), c);
  d->AddLine(at(o, s, 0.8f, 0.35f), at(o, s, 0.94f, 0.25f), c, s * 0.07f);
  d->AddLine(at(o, s, 0.8f, 0.65f), at(o, s, 0.94f, 0.75f), c, s * 0.07f);
}

void kit(ImDrawList* d, ImVec2 o, float s, ImU32 c) {
  lightBar(d, o, s, c);
  d->AddRectFilled(at(o, s, 0.2f, 0.82f), at(o, s, 0.8f, 0.9f), c);
}

struct Icon {
  std::string_view name;
  Draw draw;
};

// Names are matched exactly, case included, against what follows "icon:". They differ from one
// another, so one sprite draws at most one icon.
constexpr Icon kIcons[] = {
    {"siren", siren},       {"siren2", siren2}, {"buzzer", buzzer},   {"radio", radio},
    {"lightBar", lightBar}, {"lamp", lamp},     {"hazards", hazards}, {"left", left},
    {"right", right},       {"horn", horn},     {"kit", kit},
};

}  // namespace

bool drawIcon(ImDrawList* d, std::string_view sprite, ImVec2 lo, ImVec2 hi, ImU32 colour) {
  constexpr std::string_view kPrefix = "icon:";
  if (!sprite.starts_with(kPrefix)) return false;
  sprite.remove_prefix(kPrefix.size());
  // The shorter edge sets the square, centred along the longer one: a rect from {0, 0} to {100,
  // 40} gives side 40 and o = {30, 0}.
  float side = std::min(hi.x - lo.x, hi.y - lo.y);
  ImVec2 o{(lo.x + hi.x - side) / 2, (lo.y + hi.y - side) / 2};
  for (const Icon& icon : kIcons)
    if (icon.name == sprite) icon.draw(d, o, side, colour);
  return true;
}

}  // namespace dv::engine
