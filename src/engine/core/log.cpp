/*
 * Keeps each line in memory and optionally echoes it; contains matches a whole line, not part of
 * one.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <iostream>

namespace dv::engine {

void DiagnosticLog::write(std::string_view line) {
  lines_.emplace_back(line);
  if (echo_) std::cerr << line << '\n';
}

bool DiagnosticLog::contains(std::string_view line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace dv::engine
