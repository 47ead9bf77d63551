// Splits one console line into words. Double quotes hold a word with spaces, with \" and \\ as the
// only escapes inside them. A # at the start of a word (at the line's start or after whitespace)
// begins a comment to the end of the line; a # inside a word or inside quotes is text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dv::console {

struct Tokens {
  std::vector<std::string> words;  // empty for a blank or comment line
  std::string error;               // what to fix, when the line cannot be split
};

Tokens tokenize(std::string_view line);

}  // namespace dv::console
