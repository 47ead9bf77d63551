// Running the console language from a play file or from standard input.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "app/console/console.h"

namespace dv::console {

enum ExitCode { kPassed = 0, kFailed = 1, kUsageError = 2 };

// Runs every line of the play: kFailed at the first expectation that fails, kUsageError at the
// first line that cannot run; each printed to `out` as "FILE:LINE: message".
int runPlay(Console& console, const std::string& file, std::ostream& out);

// Runs lines until the end of `in` or `quit`, printing what failed and going on; `help` lists
// the commands. Returns kPassed.
int runInteractive(Console& console, std::istream& in, std::ostream& out);

}  // namespace dv::console
