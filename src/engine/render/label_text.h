// The 3D labels' letters: a font's glyphs as plain data for a backend, and the quads a label's
// text makes in the world, so labels are drawn in the 3D pass and hidden by what stands in front.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"

namespace dv::engine {

struct Glyph {
  char32_t codepoint = 0;
  float advance = 0;                     // pixels of the baked line height
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels from the pen, y down from the line's top
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in the atlas
};

// A baked font: an alpha atlas (rows from the top) and its glyphs sorted by codepoint.
struct LabelFont {
  int width = 0, height = 0;
  std::vector<std::uint8_t> alpha;
  float linePixels = 48;
  std::vector<Glyph> glyphs;
  char32_t fallback = '?';
  const Glyph* find(char32_t c) const;
};

// A label standing in the world: its text centred on `centre`, reading along `right` with `up`
// up, each a line's height long.
struct WorldLabel {
  Vec3 centre, right, up;
  Color color;  // display colour; alpha carries the fade
  std::string text;
};

struct LabelVertex {
  Vec3 position;
  float u = 0, v = 0;
  Color color;
};

// Two triangles per drawn letter, appended; lines break at '\n', each centred.
void layOutLabel(const LabelFont& font, const WorldLabel& label, std::vector<LabelVertex>& out);

}  // namespace dv::engine
