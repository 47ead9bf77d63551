// Numbers and strings as the console reads and writes them.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace dv::console {

// A finite decimal number that is the whole of `s`.
std::optional<double> parseNumber(std::string_view s);
// The same, within the range of a float, as every number the engine keeps is.
std::optional<double> parseFloat(std::string_view s);
// Whole numbers as integers, values held as floats by their shortest text.
std::string number(double value);
// The numbers one after the other, `separator` between them.
std::string numbers(std::initializer_list<float> values, std::string_view separator);
// In double quotes with the console's escapes, so that it can be pasted back into a play.
std::string quote(std::string_view text);

}  // namespace dv::console
