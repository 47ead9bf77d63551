// Numbers as text the same way on every machine and C++ library: the shortest text that reads
// back as the same value, and strict parsing of a whole string. Both use the "C" locale, which
// the game never changes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dv::engine {

std::string shortestText(float value);
std::string shortestText(double value);
// The number the whole of `text` writes ("12", "-0.5", "1e3"), or nothing; no blanks, no sign
// "+", no hexadecimal. Infinite and not-a-number results are refused.
std::optional<double> parseNumber(std::string_view text);

}  // namespace dv::engine
