#include "promo/ads_own.h"

#include "flow/store_pages.h"
#include "flow/vocabulary.h"
#include "platform/settings_store.h"

namespace dv::promo {

void AdsOwn::onCreate() { refresh(); }

void AdsOwn::NextAd() {
  settings().addInt(flow::keys::AdsOwn.name, 1);
  refresh();
}

// Any value of five or more wraps to the first slot (it is not taken modulo 5); a negative one
// shows no slot at all.
void AdsOwn::refresh() {
  for (SceneObject slot : Ads) slot.setActive(false);
  int shown = settings().getInt(flow::keys::AdsOwn.name);
  if (shown >= kSlots) {
    settings().setInt(flow::keys::AdsOwn.name, 0);
    shown = 0;
  }
  if (shown >= 0) Ads[static_cast<std::size_t>(shown)].setActive(true);
}

void AdsOwn::AdsPromo(int app) { flow::openAppDetails(flow::configured::promoPackageId(app)); }

void AdsOwn::AdsMoreGames() { flow::openDeveloperPage(); }

DV_SCRIPT(AdsOwn);

}  // namespace dv::promo
