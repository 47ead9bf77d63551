#include "app/console/play.h"

#include <filesystem>
#include <fstream>

#include "app/console/tokenizer.h"

namespace dv::console {

namespace {

void dropCarriageReturn(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

}  // namespace

int runPlay(Console& console, const std::string& file, std::ostream& out) {
  std::error_code ec;
  std::ifstream in(file, std::ios::binary);
  // A folder opens as a stream that reads nothing, which would pass as an empty play.
  if (!std::filesystem::is_regular_file(file, ec) || !in) {
    out << file << ": cannot read the play file\n";
    return kUsageError;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    dropCarriageReturn(line);
    Result result = console.execute(line);
    if (result.kind == Result::Kind::Ok) continue;
    out << file << ':' << number << ": " << result.message << '\n';
    return result.kind == Result::Kind::Failed ? kFailed : kUsageError;
  }
  return kPassed;
}

int runInteractive(Console& console, std::istream& in, std::ostream& out) {
  std::string line;
  while (std::getline(in, line)) {
    dropCarriageReturn(line);
    Tokens tokens = tokenize(line);
    if (tokens.words == std::vector<std::string>{"quit"}) break;
    if (tokens.words == std::vector<std::string>{"help"}) {
      for (const std::string& usage : Console::usage()) out << "  " << usage << '\n';
      out << "  quit\n";
      continue;
    }
    Result result =
        tokens.error.empty() ? console.execute(tokens.words) : Result::error(tokens.error);
    if (result.kind == Result::Kind::Failed) out << result.message << '\n';
    if (result.kind == Result::Kind::Error) out << "error: " << result.message << '\n';
  }
  return kPassed;
}

}  // namespace dv::console
