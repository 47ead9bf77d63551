// Commands whose feature arrives later; until then they say so instead of passing quietly.
#include "app/console/commands.h"

namespace dv::console {

Result screenshot(Context&, const Args&) {
  return Result::error(
      "screenshot needs the game window, which is not built yet; a headless run cannot take one");
}

}  // namespace dv::console
