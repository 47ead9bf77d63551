#include "promo/banner_ads_new.h"

#include "flow/store_pages.h"
#include "platform/runtime.h"

namespace dv::promo {

void BannerAdsNew::onCreate() { RequestBanner(); }

// The SDK shows the banner by itself once it has loaded.
void BannerAdsNew::RequestBanner() {
  bannerView =
      BannerView(Config::text(flow::configured::bannerAdUnitId), AdSize::banner(), AdPosition::Top);
  bannerView.loadAd(AdRequest{});
}

void BannerAdsNew::hideAd() { bannerView.hide(); }
void BannerAdsNew::ShowAd() { bannerView.show(); }

void BannerAdsNew::DestroyAd() {
  bannerView.hide();
  bannerView.destroy();
}

DV_SCRIPT(BannerAdsNew);

}  // namespace dv::promo
