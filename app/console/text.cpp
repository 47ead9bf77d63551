#include "app/console/text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace dv::console {

std::optional<double> parseNumber(std::string_view s) {
  double value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return {};
  return value;
}

std::optional<double> parseFloat(std::string_view s) {
  std::optional<double> value = parseNumber(s);
  if (value && std::fabs(*value) > std::numeric_limits<float>::max()) return {};
  return value;
}

std::string number(double value) {
  if (std::trunc(value) == value && std::fabs(value) < 1e15)
    return std::to_string(static_cast<long long>(value));
  char text[32];
  auto narrow = static_cast<float>(value);
  char* end = static_cast<double>(narrow) == value
                  ? std::to_chars(text, text + sizeof text, narrow).ptr
                  : std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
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
