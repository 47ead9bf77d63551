// Where the game keeps its per-user files such as settings.db.
#pragma once

#include <filesystem>

namespace dv::engine {

// $XDG_DATA_HOME/devriye when that names an absolute path, else ~/.local/share/devriye. The
// command line's --data-dir takes precedence over both.
std::filesystem::path userDataDir();

}  // namespace dv::engine
