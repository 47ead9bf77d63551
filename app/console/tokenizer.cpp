/*
 * Cuts a line into words in a single pass with one shared position. tokenize skips whitespace and
 * hands each word to quoted or bare, which move the position past what they read. The first error
 * ends the loop.
 */
#include "app/console/tokenizer.h"

namespace dv::console {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Reads a quoted word starting after its opening quote; `at` ends past the closing quote.
std::string quoted(std::string_view line, std::size_t& at, std::string& error) {
  std::string word;
  while (at < line.size()) {
    char c = line[at++];
    if (c == '"') return word;
    if (c != '\\') {
      word += c;
      continue;
    }
    // A backslash as the last character has nothing to escape, so it is reported as an
    // unterminated quote.
    if (at == line.size()) break;
    if (line[at] == '"' || line[at] == '\\') {
      word += line[at++];
      continue;
    }
    error = "a backslash inside quotes must be followed by \" or \\ (write \\\\ for a backslash)";
    return word;
  }
  error = "unterminated quote: close the argument with \"";
  return word;
}

std::string bare(std::string_view line, std::size_t& at, std::string& error) {
  std::size_t start = at;
  while (at < line.size() && !isSpace(line[at])) {
    if (line[at] == '"') {
      error = "a quote inside a word: put the whole argument in double quotes";
      break;
    }
    ++at;
  }
  return std::string(line.substr(start, at - start));
}

}  // namespace

Tokens tokenize(std::string_view line) {
  Tokens t;
  std::size_t at = 0;
  while (t.error.empty()) {
    while (at < line.size() && isSpace(line[at])) ++at;
    if (at == line.size()) break;
    if (line[at] == '#') break;  // a comment, from a word's start to the end of the line
    if (line[at] == '"') {
      // The increment steps over the opening quote. An empty pair of quotes still adds a word,
      // which is how an empty argument is written.
      t.words.push_back(quoted(line, ++at, t.error));
      if (t.error.empty() && at < line.size() && !isSpace(line[at]))
        t.error = "a closing quote must end the argument: add a space after it";
    } else {
      t.words.push_back(bare(line, at, t.error));
    }
  }
  // Words read before the error are dropped, so no caller can run half a line.
  if (!t.error.empty()) t.words.clear();
  return t;
}

}  // namespace dv::console
