/*
 * Loads the game's TrueType font into an ImGui atlas and answers questions about the result.
 * addGameFont only registers the font; its glyphs exist once the atlas is built, which labelFontOf
 * sets off itself and missingGlyphs expects to have happened. missingGameGlyphs runs the whole
 * chain on a local atlas, apart from the one the UI draws with.
 */
#include "engine/uidraw/font.h"

#include <algorithm>

#include <imgui.h>
#include <imgui_internal.h>

namespace dv::engine {

namespace {

constexpr float kBakedPixels = 48;  // glyphs are baked at this line height and scaled from it

// Basic Latin, Latin-1 (ç ö ü), Latin Extended-A (ğ ı İ ş), general punctuation (… “ ” –),
// the lira, and the symbol blocks the buttons draw their icons from (arrows, ≡, ⌂, ▶ ◀, ★ ⚑,
// ✕ ✖).
constexpr ImWchar kRanges[] = {
    0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x205E, 0x20BA, 0x20BA, 0x2190,
    0x21FF, 0x2261, 0x2261, 0x2302, 0x2302, 0x25A0, 0x27BF, 0,
};

}  // namespace

std::filesystem::path fontFile() { return std::filesystem::path(DV_FONT_DIR) / "DejaVuSans.ttf"; }

ImFont* addGameFont(ImFontAtlas& atlas, std::string& why) {
  std::error_code ec;
  // The error_code form does not throw, so a path that cannot be queried is reported as missing
  // too.
  if (!std::filesystem::is_regular_file(fontFile(), ec)) {
    why = "the font " + fontFile().string() + " is missing (install fonts-dejavu-core)";
    return nullptr;
  }
  ImFontConfig config;
  config.OversampleH = 2;
  config.OversampleV = 1;
  // ImGui keeps the pointer to kRanges until the atlas is built, so the table must outlive this
  // call.
  ImFont* font = atlas.AddFontFromFileTTF(fontFile().c_str(), kBakedPixels, &config, kRanges);
  if (!font) why = "the font " + fontFile().string() + " could not be read";
  return font;
}

LabelFont labelFontOf(ImFontAtlas& atlas, const ImFont& font) {
  LabelFont out;
  unsigned char* pixels = nullptr;
  // Comes before the reads of FontSize and Glyphs, since the build it may set off fills them.
  atlas.GetTexDataAsAlpha8(&pixels, &out.width, &out.height);
  out.alpha.assign(
      pixels, pixels + static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  out.linePixels = font.FontSize;
  for (const ImFontGlyph& g : font.Glyphs)
    out.glyphs.push_back({g.Codepoint, g.AdvanceX, g.X0, g.Y0, g.X1, g.Y1, g.U0, g.V0, g.U1, g.V1});
  std::sort(out.glyphs.begin(), out.glyphs.end(),
            [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
  return out;
}

std::vector<char32_t> missingGlyphs(const ImFont& font, std::string_view utf8) {
  std::vector<char32_t> missing;
  const char* p = utf8.data();
  const char* end = p + utf8.size();
  while (p < end) {
    unsigned int c = 0;
    int n = ImTextCharFromUtf8(&c, p, end);
    if (n <= 0) break;
    p += n;
    // The range test guards the cast: in a 16-bit ImWchar, U+1F600 would turn into U+F600 and look
    // up another glyph.
    bool drawable = c <= 0xFFFF && font.FindGlyphNoFallback(static_cast<ImWchar>(c));
    // Control characters such as newlines need no glyph. Repeats stay in the list;
    // missingGameGlyphs drops them.
    if (c >= 0x20 && !drawable) missing.push_back(c);
  }
  return missing;
}

}  // namespace dv::engine

namespace dv::engine {

std::vector<char32_t> missingGameGlyphs(const std::vector<std::string>& texts, std::string& why) {
  ImFontAtlas atlas;
  ImFont* font = addGameFont(atlas, why);
  if (!font || !atlas.Build()) return {};
  std::vector<char32_t> missing;
  for (const std::string& t : texts)
    for (char32_t c : missingGlyphs(*font, t))
      if (std::find(missing.begin(), missing.end(), c) == missing.end()) missing.push_back(c);
  return missing;
}

}  // namespace dv::engine
