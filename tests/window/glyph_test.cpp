// Every caption the game can show has a glyph in the game's font: the texts of every content
// file and the string literals of the game's scripts (caption tables live there).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "engine/uidraw/font.h"

namespace dv {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = DV_SOURCE_DIR;
// Folders under src whose string literals are checked. One that does not exist is passed over, so
// a renamed folder must be renamed here too or its captions go unchecked.
const char* const kGameFolders[] = {"flow",   "garage",  "lang",  "missions", "world",
                                    "onfoot", "vehicle", "promo", "ui"};

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Walks arrays and objects to any depth. Iterating an object gives its values, so keys are not
// collected as captions.
void stringsOf(const nlohmann::json& j, std::vector<std::string>& out) {
  if (j.is_string()) out.push_back(j.get<std::string>());
  if (j.is_structured())
    for (const auto& item : j) stringsOf(item, out);
}

std::vector<std::string> captions() {
  std::vector<std::string> texts;
  for (const auto& entry : fs::recursive_directory_iterator(kSource / "content"))
    if (entry.path().extension() == ".json")
      stringsOf(nlohmann::json::parse(readAll(entry.path()), nullptr, false), texts);
  // Group 1 is the text between the quotes. A backslash takes the next character with it, so an
  // escaped quote does not end the literal; escapes are kept as written, not decoded.
  static const std::regex kLiteral(R"re("((?:[^"\\\n]|\\.)*)")re");
  for (const char* folder : kGameFolders) {
    if (!fs::exists(kSource / "src" / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "src" / folder)) {
      // Needs a name of its own: the regex iterators point into this string while the loop runs.
      std::string code = readAll(entry.path());
      for (std::sregex_iterator m(code.begin(), code.end(), kLiteral), end; m != end; ++m)
        texts.push_back((*m)[1]);
    }
  }
  return texts;
}

// Prints code points in hexadecimal, so a missing 中 reads as U+4E2D even where the terminal cannot
// draw it.
std::string codepoints(const std::vector<char32_t>& missing) {
  std::ostringstream out;
  for (char32_t c : missing)
    out << "U+" << std::hex << std::uppercase << static_cast<unsigned>(c) << ' ';
  return out.str();
}

TEST(GlyphTest, TheFontDrawsEveryCaptionOfTheGame) {
  std::vector<std::string> texts = captions();
  texts.push_back("çğıİöşü ÇĞIÖŞÜ");  // the Turkish letters, whatever the content holds today
  std::string why;
  std::vector<char32_t> missing = engine::missingGameGlyphs(texts, why);
  ASSERT_TRUE(why.empty()) << why;
  EXPECT_TRUE(missing.empty()) << "no glyph for " << codepoints(missing);
}

TEST(GlyphTest, ALetterTheFontLacksIsReported) {
  std::string why;
  // The exact comparison also shows that the Latin letters and the space are not reported.
  EXPECT_EQ(engine::missingGameGlyphs({"Devriye 中"}, why), std::vector<char32_t>{U'中'}) << why;
}

}  // namespace
}  // namespace dv
