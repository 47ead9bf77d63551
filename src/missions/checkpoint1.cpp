#include "missions/checkpoint1.h"

#include <cstdlib>
#include <string>

#include "flow/vocabulary.h"
#include "missions/vehicle_control.h"
#include "platform/settings_store.h"

namespace dv::missions {

namespace {
// Coins as the pattern "#,##0" writes them: thousands grouped by commas, no decimals.
std::string groupedCoins(int coins) {
  std::string digits = std::to_string(std::llabs(static_cast<long long>(coins)));
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return coins < 0 ? "-" + out : out;
}
}  // namespace

void Checkpoint1::onZoneEnter(SceneObject other) {
  if (other.tag() != flow::tags::Player && other.tag() != flow::tags::Oyuncu) return;
  if (finished_) return;
  finished_ = true;
  CrashSound.destroy();
  settings().addInt(flow::keys::LevelSelect.name, 1);
  settings().addInt(flow::keys::coin.name, VerilecekCoin);
  coinText.setText(groupedCoins(VerilecekCoin));
  ses.play();
  kendi.setActive(false);
  FinishMenu.setActive(true);
  switchOffControl(car);
  if (script2) script2.object().removeScript(script2.get());
  settings().addInt(flow::keys::AdsOwn.name, 1);
}

DV_SCRIPT(Checkpoint1);

}  // namespace dv::missions
