// BannerAdsNew: the banner advertisement at the top of the screen. Requested when its object is
// created; the criminal chase and a crash into a building hide it, buttons show or destroy it.
#pragma once

#include "platform/ads.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::promo {

class BannerAdsNew : public SceneScript {
 public:
  void onCreate() override;

  void RequestBanner();
  void hideAd();
  void ShowAd();
  void DestroyAd();

  static void describe(Describe<BannerAdsNew>& d) {
    d.action("RequestBanner", &BannerAdsNew::RequestBanner)
        .action("hideAd", &BannerAdsNew::hideAd)
        .action("ShowAd", &BannerAdsNew::ShowAd)
        .action("DestroyAd", &BannerAdsNew::DestroyAd);
  }

 private:
  BannerView bannerView;
};

}  // namespace dv::promo
