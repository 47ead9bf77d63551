// The game's typeface: DejaVu Sans (fonts-dejavu-core), baked with every letter the game's two
// languages write, Turkish ç ğ ı İ ö ş ü and their capitals included.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/label_text.h"

struct ImFont;
struct ImFontAtlas;

namespace dv::engine {

// The font file the game draws with.
std::filesystem::path fontFile();

// Builds the game's glyphs into an atlas (needs a current ImGui context); nothing, with the
// reason in `why`, when the font file is missing.
ImFont* addGameFont(ImFontAtlas& atlas, std::string& why);

// The font's glyphs and alpha atlas as the renderer draws the 3D labels with them (builds the
// atlas when it is not yet).
LabelFont labelFontOf(ImFontAtlas& atlas, const ImFont& font);

// The characters of a UTF-8 text that the font has no glyph for (needs a built atlas).
std::vector<char32_t> missingGlyphs(const ImFont& font, std::string_view utf8);

}  // namespace dv::engine

namespace dv::engine {
// Bakes the game font on its own and gives every character of `texts` that it lacks.
std::vector<char32_t> missingGameGlyphs(const std::vector<std::string>& texts, std::string& why);
}  // namespace dv::engine
