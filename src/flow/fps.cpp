/*
 * Copies the stored coin count into two texts once, at begin, so later changes to it don't show.
 */
#include "flow/fps.h"

#include <string>

#include "flow/vocabulary.h"
#include "platform/runtime.h"
#include "platform/settings_store.h"

namespace dv::flow {

void Fps::onBegin() {
  if (Scenes::activeName() != scenes::Menu) return;
  std::string coins = std::to_string(settings().getInt(keys::Coins.name));
  coin.setText(coins);
  coin2.setText(coins);
}

DV_SCRIPT(Fps);

}  // namespace dv::flow
