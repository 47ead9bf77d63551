/*
 * Turns a line into words, the words into a table row and checked arguments, and runs that row's
 * handler against the shared context. A helper or handler can give up on the way by throwing Stop,
 * which execute(words) catches and turns into the returned Result. Content errors that the engine
 * gained meanwhile have the last word over what the handler said.
 */
#include "app/console/console.h"

#include <cmath>
#include <limits>
#include <optional>

#include "app/console/commands.h"
#include "app/console/tokenizer.h"

namespace dv::console {

namespace {

std::string usageOf(const Command& c) {
  return c.params.empty() ? std::string(c.name) : std::string(c.name) + " " + std::string(c.params);
}

constexpr std::string_view kExpect = "expect ";

// The commands, or the kinds of expectation, for the message about an unknown one.
std::string knownNames(bool expectations) {
  std::string list;
  for (const Command& c : commandTable()) {
    // Keeps either the expectations or the other commands; the prefix is then cut from the former,
    // so "expect near" is listed as "near".
    if (c.name.starts_with(kExpect) != expectations) continue;
    list += list.empty() ? "" : ", ";
    list += expectations ? c.name.substr(kExpect.size()) : c.name;
  }
  return list;
}

[[noreturn]] void unknown(const std::vector<std::string>& words) {
  if (words[0] != "expect")
    stop(Result::error("unknown command '" + words[0] + "'; the commands are " + knownNames(false) +
                       ", expect"));
  std::string what = words.size() > 1 ? "unknown expectation 'expect " + words[1] + "'"
                                      : "expect needs what to expect";
  stop(Result::error(what + "; expect takes " + knownNames(true)));
}

// The command a line names; `first` is set to the index of its first argument.
const Command& commandOf(const std::vector<std::string>& words, std::size_t& first) {
  // Expectations are stored under two words: "expect key gold 5" looks up "expect key" and its
  // arguments start at index 2, while those of "load Menu" start at 1. words must not be empty,
  // which execute sees to.
  std::string name = words[0];
  first = 1;
  if (name == "expect" && words.size() > 1) {
    name += " " + words[1];
    first = 2;
  }
  for (const Command& c : commandTable())
    if (c.name == name) return c;
  unknown(words);
}

std::string paramName(const Command& c, std::size_t i) {
  std::string_view params = c.params;
  // Drops i words from the front: "KEY INT" with i = 1 leaves "INT". The last word has no space
  // after it, so find gives npos and substr keeps the rest.
  for (; i > 0; --i) params.remove_prefix(params.find(' ') + 1);
  return std::string(params.substr(0, params.find(' ')));
}

double checkedNumber(const Command& c, std::size_t i, char kind, const std::string& word) {
  std::optional<double> n = parseNumber(word);
  bool whole = kind == 'i';
  // The int limits keep the later cast in Args::integer well defined; for kind i both 2.5 and
  // 2147483648 are refused.
  bool fits = n && (!whole || (std::trunc(*n) == *n && *n >= std::numeric_limits<int>::min() &&
                               *n <= std::numeric_limits<int>::max()));
  std::string what = std::string(c.name) + ": " + paramName(c, i);
  if (!fits)
    stop(Result::error(what + " must be " + (whole ? "a whole number" : "a number") + ", got '" +
                       word + "' (usage: " + usageOf(c) + ")"));
  // The engine keeps floats, as content does: a larger number would turn into infinity.
  if (!whole && !parseFloat(word))
    stop(Result::error(what + " is beyond the range of a float (3.4e38), got '" + word + "'"));
  return *n;
}

std::string countText(std::size_t least, std::size_t most) {
  std::string count = std::to_string(least);
  if (most != least) count += " or " + std::to_string(most);
  return count + (most == 1 && least == 1 ? " argument" : " arguments");
}

Args argsOf(const Command& c, const std::vector<std::string>& words, std::size_t first) {
  std::string kinds(c.kinds);
  // The position of ? equals the count of letters before it, so it is read before the mark is
  // erased: "?w" requires 0 arguments and allows 1, while "wi" has no mark and requires both.
  std::size_t required = kinds.find('?');
  std::erase(kinds, '?');
  if (required == std::string::npos) required = kinds.size();
  std::size_t given = words.size() - first;
  if (given < required || given > kinds.size())
    stop(Result::error(std::string(c.name) + " takes " + countText(required, kinds.size()) +
                       ", got " + std::to_string(given) + " (usage: " + usageOf(c) + ")"));
  std::vector<std::string> values(words.begin() + static_cast<long>(first), words.end());
  // Starts as zeros, one per word, so that numbers and words share their indices.
  std::vector<double> numbers(values.size());
  for (std::size_t i = 0; i < values.size(); ++i)
    if (kinds[i] != 'w') numbers[i] = checkedNumber(c, i, kinds[i], values[i]);
  return Args(std::move(values), std::move(numbers));
}

// Errors the engine reported while the command ran turn its result into an error.
Result withContentErrors(Result result, const std::vector<std::string>& errors,
                         std::size_t before) {
  // Only entries past `before` belong to this command: with before = 2 and four errors, the third
  // and fourth are joined. An Error keeps its own message in front; a failed expectation's message
  // is dropped.
  if (errors.size() <= before) return result;
  std::string text = result.kind == Result::Kind::Error ? result.message + ": " : "";
  text += "content error: ";
  for (std::size_t i = before; i < errors.size(); ++i) text += (i > before ? "; " : "") + errors[i];
  return Result::error(text);
}

}  // namespace

Result Console::execute(std::string_view line) {
  Tokens tokens = tokenize(line);
  if (!tokens.error.empty()) return Result::error(tokens.error);
  return execute(tokens.words);
}

Result Console::execute(const std::vector<std::string>& words) {
  if (words.empty()) return Result::ok();
  std::size_t before = context_.engine.contentErrors().size();
  Result result;
  try {
    std::size_t first = 0;
    const Command& command = commandOf(words, first);
    result = command.run(context_, argsOf(command, words, first));
  } catch (const Stop& s) {
    result = s.result;
  }
  return withContentErrors(std::move(result), context_.engine.contentErrors(), before);
}

std::vector<std::string> Console::usage() {
  std::vector<std::string> lines;
  for (const Command& c : commandTable()) lines.push_back(usageOf(c));
  // help and quit have no table row, so execute answers them as unknown commands; a caller that
  // offers them must handle them first.
  lines.push_back("help");
  lines.push_back("quit");
  return lines;
}

}  // namespace dv::console
