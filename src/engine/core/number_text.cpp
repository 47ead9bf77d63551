/*
 * Writes numbers by trying ever more digits until the text reads back equal, and parses them with
 * strtod behind checks that narrow what it accepts.
 */
#include "engine/core/number_text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace dv::engine {

namespace {

template <class T>
T readBack(const char* text) {
  if constexpr (sizeof(T) == sizeof(float))
    return std::strtof(text, nullptr);
  else
    return std::strtod(text, nullptr);
}

// The fewest significant digits that read back exactly; 9 (float) or 17 (double) always do.
template <class T>
std::string shortest(T value, int maxDigits) {
  char text[400];  // room for any double in %g
  for (int digits = 1; digits < maxDigits; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    // 0.1f stops at one digit, "0.1". NaN equals nothing, so it runs through to the last format
    // below.
    if (readBack<T>(text) == value) return text;
  }
  std::snprintf(text, sizeof text, "%.*g", maxDigits, static_cast<double>(value));
  return text;
}

}  // namespace

std::string shortestText(float value) { return shortest(value, 9); }
std::string shortestText(double value) { return shortest(value, 17); }

std::optional<double> parseNumber(std::string_view text) {
  if (text.empty() || text.size() > 64) return std::nullopt;
  unsigned char first = static_cast<unsigned char>(text.front());
  // strtod would itself skip leading blanks and accept "+" and hexadecimal, so these are refused
  // beforehand.
  if (std::isspace(first) || first == '+') return std::nullopt;
  if (text.find_first_of("xX") != std::string_view::npos) return std::nullopt;
  // strtod needs a terminated string, which a string_view does not promise.
  std::string copy(text);
  char* end = nullptr;
  double value = std::strtod(copy.c_str(), &end);
  // Stopping short of the end means trailing text, as in "12px".
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace dv::engine
