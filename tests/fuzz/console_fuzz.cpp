// Fuzzes the console's tokenizer and command parser: each input is a play, run line by line
// against the game's own content from its first scene.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "app/console/console.h"
#include "app/console/text.h"
#include "app/console/tokenizer.h"
#include "engine/content/content.h"
#include "engine/runtime/engine.h"

namespace {

constexpr int kMostLines = 64;
constexpr double kMostFrames = 5;  // frames or seconds a line may run; more only costs time

struct Fixture {
  dv::engine::Engine engine{{.contentDir = DV_SOURCE_DIR "/content", .memoryStore = true}};
  std::ostringstream out;
  dv::console::Console console{engine, out};
  Fixture() { engine.loadBuildList(); }
};

// Long runs test the clock, not the parser.
bool tooLong(const dv::console::Tokens& t) {
  if (t.words.size() < 2 || (t.words[0] != "frames" && t.words[0] != "seconds")) return false;
  auto n = dv::console::parseNumber(t.words[1]);
  return n && *n > kMostFrames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Fixture f;
  f.engine.loadScene(f.engine.content().buildList().names.front());
  f.out.str("");
  std::istringstream play(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  for (int n = 0; n < kMostLines && std::getline(play, line); ++n) {
    dv::console::Tokens tokens = dv::console::tokenize(line);
    if (!tooLong(tokens)) f.console.execute(tokens.words);
  }
  return 0;
}
