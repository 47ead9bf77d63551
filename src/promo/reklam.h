// Reklam: one full-screen interstitial advertisement, requested when the script begins and shown
// from a button once it has loaded. It is not requested again within the scene.
#pragma once

#include "platform/ads.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::promo {

class Reklam : public SceneScript {
 public:
  void onBegin() override;

  void RequestInterstitial();
  void showInterstitialAd();

  static void describe(Describe<Reklam>& d) {
    d.action("RequestInterstitial", &Reklam::RequestInterstitial)
        .action("showInterstitialAd", &Reklam::showInterstitialAd);
  }

 private:
  InterstitialAd interstitial;
};

}  // namespace dv::promo
