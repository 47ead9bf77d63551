// Running the console language from a play file, from standard input, or at a terminal.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "app/console/console.h"

namespace dv::console {

enum ExitCode { kPassed = 0, kFailed = 1, kUsageError = 2 };

// Runs every line of the play until its end or `quit`: kFailed at the first expectation that
// fails, kUsageError at the first line that cannot run; each printed to `errors` as
// "NAME:LINE: message". `help` prints the commands to the console's output.
int runPlay(Console& console, std::istream& in, const std::string& name, std::ostream& errors);
// The play in `file`; "-" and "/dev/stdin" read standard input.
int runPlayFile(Console& console, const std::string& file, std::ostream& errors);

// Runs lines until the end of `in` or `quit`, showing a prompt, printing what failed and going
// on; `help` lists the commands. Returns kPassed.
int runInteractive(Console& console, std::istream& in, std::ostream& out);

// The console on standard input: interactive at a terminal, else run as a play would be, so a
// pipe's failures reach its exit code.
int runStandardInput(Console& console);

}  // namespace dv::console
