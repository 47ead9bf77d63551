/*
 * Feeds lines of text to the console, either as a play that stops at its first problem or as a
 * prompt that carries on after one. Both loops read a line, tokenize it, handle quit and help
 * themselves and pass the rest to Console::execute. They differ in what a bad result does: runPlay
 * turns it into a message and an exit code, while runInteractive prints it and asks for the next
 * line.
 */
#include "app/console/play.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/console/tokenizer.h"

namespace dv::console {

namespace {

// std::getline removes only the line feed, so a line from a file with CRLF endings still carries
// its carriage return.
void dropCarriageReturn(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

// The console's own words, which no play needs to spell as commands.
enum class Own { None, Help, Quit };

// The whole line must be that one word: "quit now" goes to the console as a command. A line that
// failed to tokenize has no words, so it never matches.
Own ownWord(const Tokens& tokens) {
  if (tokens.words == std::vector<std::string>{"quit"}) return Own::Quit;
  if (tokens.words == std::vector<std::string>{"help"}) return Own::Help;
  return Own::None;
}

void listCommands(std::ostream& out) {
  for (const std::string& usage : Console::usage()) out << "  " << usage << '\n';
}

constexpr const char* kStandardInput = "stdin";

}  // namespace

int runPlay(Console& console, std::istream& in, const std::string& name, std::ostream& errors) {
  std::string line;
  // Blank and comment lines count too, so the number matches what an editor shows.
  for (int number = 1; std::getline(in, line); ++number) {
    dropCarriageReturn(line);
    Tokens tokens = tokenize(line);
    Own own = ownWord(tokens);
    if (own == Own::Quit) break;
    if (own == Own::Help) listCommands(console.out());
    Result result = own != Own::None       ? Result::ok()
                    : tokens.error.empty() ? console.execute(tokens.words)
                                           : Result::error(tokens.error);
    if (result.kind == Result::Kind::Ok) continue;
    errors << name << ':' << number << ": " << result.message << '\n';
    return result.kind == Result::Kind::Failed ? kFailed : kUsageError;
  }
  return kPassed;
}

int runPlayFile(Console& console, const std::string& file, std::ostream& errors) {
  if (file == "-" || file == "/dev/stdin")
    return runPlay(console, std::cin, kStandardInput, errors);
  // The error code picks the overload that does not throw; for a missing file it yields false, and
  // the stream test catches it.
  std::error_code ec;
  std::ifstream in(file, std::ios::binary);
  // A folder opens as a stream that reads nothing, which would pass as an empty play.
  if (std::filesystem::is_directory(file, ec) || !in) {
    errors << file << ": cannot read the play file\n";
    return kUsageError;
  }
  return runPlay(console, in, file, errors);
}

int runInteractive(Console& console, std::istream& in, std::ostream& out) {
  std::string line;
  while (out << "> " << std::flush && std::getline(in, line)) {
    dropCarriageReturn(line);
    Tokens tokens = tokenize(line);
    Own own = ownWord(tokens);
    if (own == Own::Quit) break;
    if (own == Own::Help) {
      listCommands(out);
      continue;
    }
    Result result =
        tokens.error.empty() ? console.execute(tokens.words) : Result::error(tokens.error);
    if (result.kind == Result::Kind::Failed) out << result.message << '\n';
    if (result.kind == Result::Kind::Error) out << "error: " << result.message << '\n';
  }
  return kPassed;
}

int runStandardInput(Console& console) {
  if (!isatty(STDIN_FILENO)) return runPlay(console, std::cin, kStandardInput, std::cerr);
  std::cout << "Devriye: the headless developer console. Type commands one a line (help lists "
               "them; quit or end of input leaves).\n";
  return runInteractive(console, std::cin, std::cout);
}

}  // namespace dv::console
