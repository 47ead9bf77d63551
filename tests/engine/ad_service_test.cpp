// The advertising stand-in on the screen: where the banner sits, and an interstitial that takes
// every tap until its close button is touched.
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/services/ad_service.h"
#include "platform/ads.h"

namespace dv::engine {
namespace {

constexpr Vec2 kScreen{1920, 1080};  // 3 pixels to the SDK's unit

TEST(AdServiceTest, TheBannerSitsAtTheTopCentreInTheSdksUnits) {
  Engine engine({.memoryStore = true});
  AdService& ads = engine.ads();
  BannerView banner("unit", AdSize::banner(), AdPosition::Top);
  EXPECT_FALSE(ads.view(kScreen).banner) << "not loaded yet";
  banner.loadAd(AdRequest{});
  ads.update(AdService::kLoadDelay);
  auto box = ads.view(kScreen).banner;
  ASSERT_TRUE(box);
  EXPECT_EQ(box->min, (Vec2{480, 0}));
  EXPECT_EQ(box->size, (Vec2{960, 150}));
  banner.hide();
  EXPECT_FALSE(ads.view(kScreen).banner);
}

TEST(AdServiceTest, AShowingInterstitialTakesEveryTapUntilClosed) {
  Engine engine({.memoryStore = true});
  AdService& ads = engine.ads();
  InterstitialAd ad("unit");
  ad.loadAd(AdRequest{});
  ads.update(AdService::kLoadDelay);
  EXPECT_FALSE(ads.tap(kScreen, {100, 100})) << "nothing on the screen yet";
  ad.show();
  Vec2 close = ads.view(kScreen).close.min + ads.view(kScreen).close.size * 0.5f;
  struct Step {
    Vec2 at;
    bool taken, showingAfter;
  };
  const Step steps[] = {
      {{100, 100}, true, true},  // the game below hears nothing
      {{960, 540}, true, true},
      {close, true, false},        // the close button
      {{100, 100}, false, false},  // gone: the game hears taps again
  };
  for (const Step& s : steps) {
    EXPECT_EQ(ads.tap(kScreen, s.at), s.taken);
    EXPECT_EQ(ads.view(kScreen).interstitial, s.showingAfter);
  }
  EXPECT_FALSE(ad.isLoaded()) << "a shown ad is spent";
}

// The fail menu's retry shows the interstitial and loads the city at once: the advert stays up
// over the new scene until closed, while the scene's other ads go with it.
TEST(AdServiceTest, AShowingInterstitialOutlivesTheSceneLoad) {
  Engine engine({.memoryStore = true});
  AdService& ads = engine.ads();
  InterstitialAd shown("unit"), waiting("unit");
  BannerView banner("unit", AdSize::banner(), AdPosition::Top);
  for (InterstitialAd* ad : {&shown, &waiting}) ad->loadAd(AdRequest{});
  banner.loadAd(AdRequest{});
  ads.update(AdService::kLoadDelay);
  shown.show();
  ads.clear();
  EXPECT_TRUE(ads.view(kScreen).interstitial);
  EXPECT_FALSE(waiting.exists());
  EXPECT_EQ(ads.bannerState(), AdService::BannerState::None);
  ads.closeInterstitial();
  ads.clear();
  EXPECT_FALSE(shown.exists());
}

}  // namespace
}  // namespace dv::engine
