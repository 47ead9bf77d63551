/*
 * Turns a label's UTF-8 text into textured triangles in world space. The text is decoded and split
 * into lines first, then each line is measured and its glyphs are placed from a moving pen. Both
 * passes use the same glyph lookup, so the measured width matches what is drawn.
 */
#include "engine/render/label_text.h"

#include <algorithm>

namespace dv::engine {

namespace {

// The next codepoint of UTF-8 text; a broken sequence reads as one byte of U+FFFD.
char32_t nextCodepoint(const std::string& s, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char lead = byte(i);
  int extra = lead < 0x80         ? 0
              : (lead >> 5) == 6  ? 1
              : (lead >> 4) == 14 ? 2
              : (lead >> 3) == 30 ? 3
                                  : -1;
  if (extra == 0) {
    ++i;
    return lead;
  }
  // The last continuation byte must lie inside the text: a three-byte lead with only two bytes
  // left gives 0 + 2 >= 2. Stepping one byte lets decoding resume at the next.
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the lead's payload bits: for C3 A9, 0xC3 & 0x1F is 3, then 3 << 6 | 0x29 gives U+00E9.
  char32_t c = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char b = byte(i + static_cast<std::size_t>(k));
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (b & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return c;
}

std::vector<std::u32string> linesOf(const std::string& text) {
  std::vector<std::u32string> lines(1);
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = nextCodepoint(text, i);
    // Other control characters are dropped, so "\r\n" breaks like "\n".
    if (c == '\n')
      lines.emplace_back();
    else if (c >= 0x20)
      lines.back().push_back(c);
  }
  return lines;
}

}  // namespace

const Glyph* LabelFont::find(char32_t c) const {
  auto it = std::lower_bound(glyphs.begin(), glyphs.end(), c,
                             [](const Glyph& g, char32_t v) { return g.codepoint < v; });
  if (it != glyphs.end() && it->codepoint == c) return &*it;
  // Stops the recursion when the fallback itself has no glyph.
  return c == fallback ? nullptr : find(fallback);
}

void layOutLabel(const LabelFont& font, const WorldLabel& label, std::vector<LabelVertex>& out) {
  if (font.linePixels <= 0) return;
  std::vector<std::u32string> lines = linesOf(label.text);
  float perPixel = 1 / font.linePixels;  // of a line's height
  // Two lines start at 1 and 0 line heights, so the block spans +1 to -1 around the centre.
  float top = static_cast<float>(lines.size()) * 0.5f;
  for (const std::u32string& line : lines) {
    float width = 0;
    for (char32_t c : line)
      if (const Glyph* g = font.find(c)) width += g->advance;
    float pen = -width * 0.5f;
    for (char32_t c : line) {
      const Glyph* g = font.find(c);
      if (!g) continue;
      auto corner = [&](float x, float y, float u, float v) {
        Vec3 p =
            label.centre + label.right * ((pen + x) * perPixel) + label.up * (top - y * perPixel);
        return LabelVertex{p, u, v, label.color};
      };
      // A glyph without area, such as a space, only moves the pen.
      if (g->x1 > g->x0 && g->y1 > g->y0) {
        LabelVertex a = corner(g->x0, g->y0, g->u0, g->v0), b = corner(g->x1, g->y0, g->u1, g->v0),
                    d = corner(g->x0, g->y1, g->u0, g->v1), e = corner(g->x1, g->y1, g->u1, g->v1);
        out.insert(out.end(), {a, b, e, a, e, d});
      }
      pen += g->advance;
    }
    top -= 1;
  }
}

}  // namespace dv::engine
