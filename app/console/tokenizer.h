// Splits one console line into words. Double quotes hold a word with spaces, with \" and \\ as the
// only escapes inside them; a line whose first word starts with # is a comment.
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
