/*
 * A one-shot trigger: the first contact by an object with either player tag stores progress and
 * coins, then swaps the finish point for its panel.
 */
#include "missions/checkpoint1.h"

#include "flow/number_format.h"
#include "flow/vocabulary.h"
#include "platform/settings_store.h"
#include "vehicle/motorbike_control.h"

namespace dv::missions {

void Checkpoint1::onZoneEnter(SceneObject other) {
  if (other.tag() != flow::tags::Player && other.tag() != flow::tags::Oyuncu) return;
  if (finished_) return;
  // Set before anything is stored and not cleared here, so later contacts change nothing.
  finished_ = true;
  CrashSound.destroy();
  settings().addInt(flow::keys::LevelSelect.name, 1);
  settings().addInt(flow::keys::coin.name, VerilecekCoin);
  coinText.setText(flow::groupedCoins(VerilecekCoin));
  ses.play();
  kendi.setActive(false);
  FinishMenu.setActive(true);
  vehicle::switchOffControl(car);
  // Takes away just the script; the object carrying it stays.
  if (script2) script2.object().removeScript(script2.get());
  settings().addInt(flow::keys::AdsOwn.name, 1);
}

DV_SCRIPT(Checkpoint1);

}  // namespace dv::missions
