// Commands whose feature arrives later; until then they say so instead of passing quietly.
#include "app/console/commands.h"

namespace dv::console {

namespace {

Result notBuilt(std::string_view command, std::string_view feature) {
  return Result::error(std::string(command) + ": " + std::string(feature) +
                       " are not built yet, so this cannot be checked");
}

}  // namespace

Result expectUrl(Context&, const Args&) { return notBuilt("expect url", "store links"); }
Result expectBanner(Context&, const Args&) {
  return notBuilt("expect banner", "banner advertisements");
}

}  // namespace dv::console
