// The page opens the URL in a new tab; no process is left to wait for.
#include "engine/services/url_opener.h"

#include <emscripten.h>

namespace dv::engine {

std::optional<int> startUrlOpener(const std::string& url) {
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
  return std::nullopt;
}

bool urlOpenerDone(int) { return true; }

}  // namespace dv::engine
