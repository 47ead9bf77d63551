/*
 * Requests one interstitial at the start and shows it on demand; a press before loading has
 * finished does nothing and is not remembered.
 */
#include "promo/reklam.h"

#include "flow/store_pages.h"
#include "platform/runtime.h"

namespace dv::promo {

void Reklam::onBegin() { RequestInterstitial(); }

void Reklam::RequestInterstitial() {
  interstitial = InterstitialAd(Config::text(flow::configured::interstitialAdUnitId));
  interstitial.loadAd(AdRequest{});
}

void Reklam::showInterstitialAd() {
  if (interstitial.isLoaded()) interstitial.show();
}

DV_SCRIPT(Reklam);

}  // namespace dv::promo
