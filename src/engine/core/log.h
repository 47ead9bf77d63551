// The diagnostic log: each line goes to standard error when echo is on, and is kept so tests and
// the console's `expect log` can read what was written since the last scene load.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dv::engine {

class DiagnosticLog {
 public:
  void write(std::string_view line);
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view line) const;
  void clear() { lines_.clear(); }
  void setEcho(bool echo) { echo_ = echo; }

 private:
  std::vector<std::string> lines_;
  bool echo_ = false;
};

}  // namespace dv::engine
