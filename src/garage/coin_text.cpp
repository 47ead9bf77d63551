#include "garage/coin_text.h"

#include <cstdint>

namespace dv::garage {

std::string groupedCoins(int amount) {
  // Through 64 bits, so that the most negative int has a magnitude.
  std::int64_t value = amount;
  std::string digits = std::to_string(value < 0 ? -value : value);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}

}  // namespace dv::garage
