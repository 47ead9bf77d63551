/*
 * Converts between numbers or strings and the text the console uses for them, leaving the
 * shortest-text work to the engine.
 */
#include "app/console/text.h"

#include <cmath>
#include <limits>

#include "engine/core/number_text.h"

namespace dv::console {

std::optional<double> parseNumber(std::string_view s) { return engine::parseNumber(s); }

std::optional<double> parseFloat(std::string_view s) {
  std::optional<double> value = parseNumber(s);
  if (value && std::fabs(*value) > std::numeric_limits<float>::max()) return {};
  return value;
}

std::string number(double value) {
  // The bound keeps the cast within the range of long long.
  if (std::trunc(value) == value && std::fabs(value) < 1e15)
    return std::to_string(static_cast<long long>(value));
  // A value that survives the trip through float is printed as one: 0.1f gives "0.1" and not the
  // long expansion of its double.
  auto narrow = static_cast<float>(value);
  return static_cast<double>(narrow) == value ? engine::shortestText(narrow)
                                              : engine::shortestText(value);
}

std::string numbers(std::initializer_list<float> values, std::string_view separator) {
  std::string text;
  for (float v : values) {
    if (!text.empty()) text += separator;
    text += number(v);
  }
  return text;
}

std::string quote(std::string_view text) {
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '"' || ch == '\\') out += '\\';
    out += ch;
  }
  return out + "\"";
}

}  // namespace dv::console
