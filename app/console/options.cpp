/*
 * Turns the command line into an Options value, picks and checks the content folder, and builds
 * the help text. One table drives both parsing and help: the parser finds a row by name and calls
 * its apply function, which stores the value or returns an error text. Once the arguments are read
 * without error, the finished set is checked for options that exclude each other. The content
 * folder is checked apart from parsing, by a call of its own.
 */
#include "app/console/options.h"

#include <algorithm>
#include <charconv>

#include "app/console/console.h"
#include "app/console/text.h"

namespace dv::console {

namespace {

// Applies an option's value; what is wrong with it, or the empty string.
using Apply = std::string (*)(Options&, const std::string& value);

// One row of the option table. A non-empty `value` makes the parser take the next argument, and is
// also the placeholder shown in the help and in the "needs" error.
struct Option {
  std::string_view name;
  std::string_view value;  // empty for a flag
  std::string_view help;
  Apply apply;
};

// The field is a template argument, so each flag gets its own plain function that fits the Apply
// pointer. The parser passes an empty value, which is ignored.
template <auto Member>
std::string flag(Options& o, const std::string&) {
  o.*Member = true;
  return {};
}

// Works for strings and for the contentDir path alike, as both can be assigned from a string. An
// option given twice keeps its last value.
template <auto Member>
std::string text(Options& o, const std::string& v) {
  o.*Member = v;
  return {};
}

// An empty folder would quietly mean the default one: the saves would not be where asked.
std::string dataFolder(Options& o, const std::string& v) {
  if (v.empty()) return "--data-dir needs DIR, got an empty one";
  o.dataDir = v;
  return {};
}

std::string seconds(Options& o, const std::string& v) {
  // Text that is no number becomes 0 here and so fails the same range check. A value of 0.1 rounds
  // to exactly 0.1f and passes.
  std::optional<double> dt = parseNumber(v);
  // Checked as the float the engine keeps, so that a tiny value cannot round to a zero frame.
  auto frame = static_cast<float>(dt.value_or(0));
  if (frame <= 0 || frame > 0.1f)
    return "--dt needs SECONDS above 0 and at most 0.1, got '" + v + "'";
  o.dt = frame;
  return {};
}

std::string seed(Options& o, const std::string& v) {
  // Parsing must use up the whole text: "12x" stops at the x and is refused, as are an empty value
  // and "-1", since the type is unsigned.
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), o.seed);
  if (ec != std::errc() || end != v.data() + v.size())
    return "--seed needs a whole number from 0 to 18446744073709551615, got '" + v + "'";
  return {};
}

// "WxH" in whole pixels, each side from 16 to 16384 (beyond that no picture can be taken).
std::string screenSize(Options& o, const std::string& v) {
  constexpr int kSmallest = 16, kLargest = 16384;
  std::string why = "--size needs WIDTHxHEIGHT in pixels, each " + std::to_string(kSmallest) +
                    " to " + std::to_string(kLargest) + " (1688x780, say), got '" + v + "'";
  std::size_t x = v.find('x');
  if (x == std::string::npos) return why;
  int w = 0, h = 0;
  auto [endW, ecW] = std::from_chars(v.data(), v.data() + x, w);
  auto [endH, ecH] = std::from_chars(v.data() + x + 1, v.data() + v.size(), h);
  // Each side must fill its part of the text exactly. For "1688x780" the x is at 4, giving 1688
  // and 780; "10x20x30" fails because the second number stops at the next x. Both fields are
  // stored only after every check, so width and height are either both 0 or both valid.
  if (ecW != std::errc() || endW != v.data() + x || ecH != std::errc() ||
      endH != v.data() + v.size() || w < kSmallest || h < kSmallest || w > kLargest || h > kLargest)
    return why;
  o.width = w;
  o.height = h;
  return {};
}

// The order of the rows is the order in the help. A new option needs only a row here, plus a line
// in conflicts if it cannot go with another.
const Option kOptions[] = {
    {"--headless", "", "run without a window: the developer console on standard input",
     flag<&Options::headless>},
    {"--play", "FILE",
     "run the commands of FILE (- for standard input) and exit: 0, 1 (an expect failed) or 2 "
     "(an error)",
     text<&Options::play>},
    {"--data-dir", "DIR", "where the settings store lives (default: the user data folder)",
     dataFolder},
    {"--content", "DIR", "the content folder (default: ./content, else the source tree's)",
     text<&Options::contentDir>},
    {"--scene", "NAME", "the first scene (default: the build list's first)", text<&Options::scene>},
    {"--dt", "SECONDS", "length of a headless frame, above 0 and at most 0.1 (default 1/60)",
     seconds},
    {"--seed", "N", "seed of the engine's random source (default 0)", seed},
    {"--size", "WxH",
     "the headless screen in pixels (default 2560x1440); the scene cannot change it", screenSize},
    {"--check-content", "", "load and check every scene of the build list, then exit",
     flag<&Options::checkContent>},
    {"--windowed", "", "the game window, and fail when there is no display",
     flag<&Options::windowed>},
    {"--render", "", "with --play: draw offscreen, so that screenshot works (needs a display)",
     flag<&Options::render>},
    {"--help", "", "this text", flag<&Options::help>},
};

// The whole argument must match, so "--seed=5" is unknown; the value has to be an argument of its
// own. Null means no such option.
const Option* optionNamed(std::string_view name) {
  for (const Option& o : kOptions)
    if (o.name == name) return &o;
  return nullptr;
}

// A value that is an option forgotten its own value (`--data-dir --headless`); "-" is standard
// input and negative numbers are left to the option's own check.
bool looksLikeOption(const std::string& value) {
  // "-5" parses as a number and goes through to the option's check, while "-notes" is refused; a
  // file of that name can be given as "./-notes".
  return value.size() > 1 && value[0] == '-' && !parseNumber(value);
}

// Options that cannot go together.
std::string conflicts(const Options& o) {
  // Runs on the finished options, so the order on the command line does not matter. A width above
  // 0 means --size was given, as 16 is the least it accepts.
  if (o.headless && o.windowed) return "--headless and --windowed exclude each other: keep one";
  if (o.render && o.play.empty())
    return "--render goes with --play FILE; the window draws by itself";
  if (o.width > 0 && o.windowed)
    return "--size shapes the headless screen; the window takes the size it is given";
  if (o.checkContent && !o.play.empty())
    return "--check-content runs alone: drop --play, or run the play separately";
  return {};
}

}  // namespace

// Stops at the first error, and the options may then be half filled, so callers must look at
// `error` before using them.
ParsedOptions parseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  for (std::size_t i = 0; i < args.size() && parsed.error.empty(); ++i) {
    const Option* option = optionNamed(args[i]);
    if (!option) {
      parsed.error = args[i].starts_with("-") ? "unknown option '" + args[i] + "'"
                                              : "unexpected argument '" + args[i] + "'";
    } else if (!option->value.empty() && (i + 1 == args.size() || looksLikeOption(args[i + 1]))) {
      parsed.error = std::string(option->name) + " needs " + std::string(option->value) +
                     (i + 1 == args.size() ? "" : ", got the option '" + args[i + 1] + "'");
    } else {
      // The inner ++i steps onto the value and the loop's own ++i steps past it: for "--seed 7" at
      // index 0, the value is read at 1 and parsing goes on at 2. A flag leaves i alone.
      parsed.error = option->apply(parsed.options, option->value.empty() ? "" : args[++i]);
    }
  }
  if (parsed.error.empty()) parsed.error = conflicts(parsed.options);
  return parsed;
}

std::filesystem::path contentDirOf(const Options& options) {
  // A folder that was asked for is returned unchecked, so a wrong one is reported by
  // contentFolderProblem and not silently replaced by a default.
  if (!options.contentDir.empty()) return options.contentDir;
  std::error_code ec;
  if (std::filesystem::is_regular_file("content/build.json", ec)) return "content";
  return DV_CONTENT_DIR;
}

std::string contentFolderProblem(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  // With an error code the filesystem tests return false where they would otherwise throw, so a
  // path that cannot be examined also ends in one of these messages.
  std::error_code ec;
  std::string where = "the content folder '" + dir.string() + "'";
  if (!fs::exists(dir, ec))
    return where + " does not exist; --content names the folder of build.json";
  if (!fs::is_directory(dir, ec))
    return where + " is not a folder; --content names the folder that holds build.json";
  if (!fs::is_regular_file(dir / "build.json", ec))
    return "found no build.json (the build list) in " + where +
           "; --content names the folder that holds it";
  return {};
}

std::string helpText() {
  std::string text =
      "usage: devriye [--headless | --windowed] [--play FILE [--render]] [options]\n"
      "Without --play the game opens its window when there is a display, else the headless\n"
      "developer console reads commands from standard input.\n\n";
  constexpr std::size_t kColumn = 22;
  for (const Option& o : kOptions) {
    std::string head = "  " + std::string(o.name);
    if (!o.value.empty()) head += " " + std::string(o.value);
    // Pads the option to the help column: "  --dt SECONDS" is 14 characters and gets 8 spaces. One
    // of 22 or more would still get one space before its help text.
    head.resize(std::max(kColumn, head.size() + 1), ' ');
    text += head + std::string(o.help) + "\n";
  }
  text += "\nConsole commands, one a line (arguments with spaces in double quotes):\n";
  for (const std::string& usage : Console::usage()) text += "  " + usage + "\n";
  return text;
}

}  // namespace dv::console
