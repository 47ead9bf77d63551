// Hands a URL to the system's opener: `xdg-open` on the desktop, a new tab in the browser.
#pragma once

#include <optional>
#include <string>

namespace dv::engine {

// The opener's process id while it runs, or nothing (it could not start, or left no process).
std::optional<int> startUrlOpener(const std::string& url);
// True once the opener with that id has finished; collects it, so none is left a zombie.
bool urlOpenerDone(int pid);

}  // namespace dv::engine
