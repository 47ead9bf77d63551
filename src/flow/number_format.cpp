#include "flow/number_format.h"

#include <cstdint>
#include <cstdlib>

namespace dv::flow {

std::string groupedCoins(int amount) {
  // Built by hand: the standard streams would group by the global locale.
  std::int64_t magnitude = std::llabs(static_cast<long long>(amount));
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return amount < 0 ? "-" + out : out;
}

}  // namespace dv::flow
