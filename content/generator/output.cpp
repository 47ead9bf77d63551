/*
 * Dumps the JSON into a temporary file whose name carries the process id, so generators running at
 * once use separate ones, then renames it.
 */
#include "output.h"

#include <fstream>
#include <string>

#include <unistd.h>

namespace citygen {

bool writeAtomically(const std::filesystem::path& target, const Json& content) {
  std::filesystem::path temp = target;
  temp += ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary);
    out << content.dump(0) << "\n";
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, target, ec);
  return !ec;
}

}  // namespace citygen
