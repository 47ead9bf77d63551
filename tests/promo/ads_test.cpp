// The banner and the interstitial on the advertising stand-in, and the own promotion panel's
// rotation and store links, in the city's driving screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../flow/city_fixture.h"
#include "engine/services/ad_service.h"
#include "engine/services/application_service.h"
#include "platform/runtime.h"

namespace dv::promo {
namespace {

using testing_city::City;
using State = engine::AdService::BannerState;

constexpr int kLoadFrames = 31;  // the stand-in's half-second load at 60 frames a second

TEST(BannerAdsNewTest, TheBannerShowsOnceLoadedAndFollowsItsButtons) {
  City city;
  auto& ads = city.engine().ads();
  struct Step {
    const char* action;  // nothing: just let the load run
    State after;
  };
  const Step steps[] = {
      {nullptr, State::Hidden},  // requested at creation, still loading
      {nullptr, State::Shown},   // loaded: it shows by itself
      {"hideAd", State::Hidden},  {"hideAd", State::Hidden}, {"ShowAd", State::Shown},
      {"DestroyAd", State::None}, {"ShowAd", State::None},   {"hideAd", State::None},
  };
  ASSERT_EQ(ads.bannerState(), State::Hidden);
  city.frames(1);
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    if (steps[i].action)
      city.call("Genel", "BannerAdsNew", steps[i].action);
    else if (i == 1)
      city.frames(kLoadFrames);
    EXPECT_EQ(ads.bannerState(), steps[i].after);
  }
}

TEST(BannerAdsNewTest, ABannerHiddenWhileLoadingStaysHidden) {
  City city;
  city.call("Genel", "BannerAdsNew", "hideAd");
  city.frames(kLoadFrames + 1);
  EXPECT_EQ(city.engine().ads().bannerState(), State::Hidden);
  // The banner is the configured one: 320 x 50 at the top.
  ASSERT_EQ(city.engine().ads().banners().size(), 1u);
  const auto& banner = city.engine().ads().banners().begin()->second;
  EXPECT_EQ(banner.adUnitId, "house-banner-city");
  EXPECT_EQ(banner.size.width, 320);
  EXPECT_EQ(banner.size.height, 50);
  EXPECT_EQ(banner.position, AdPosition::Top);
  city.call("Genel", "BannerAdsNew", "ShowAd");
  EXPECT_EQ(city.engine().ads().bannerState(), State::Shown);
}

TEST(BannerAdsNewTest, TheBannerGoesWithItsSceneAndComesBackWithANewOne) {
  City city;
  city.frames(kLoadFrames + 1);
  city.call("Genel", "BannerAdsNew", "DestroyAd");
  city.call("Genel", "Genel", "Retry");
  city.frames(3);
  EXPECT_EQ(Scenes::activeName(), "OyunYedek");
  city.frames(kLoadFrames + 1);
  EXPECT_EQ(city.engine().ads().bannerState(), State::Shown);
  city.call("Genel", "Genel", "Garage");
  city.frames(3);
  EXPECT_EQ(city.engine().ads().bannerState(), State::None);  // a scene without a banner
}

TEST(ReklamTest, TheInterstitialShowsOnceItHasLoadedAndOnlyOnce) {
  City city;
  auto& ads = city.engine().ads();
  city.frames(1);
  struct Step {
    int framesBefore;
    bool showing;
  };
  const Step steps[] = {
      {0, false},            // pressed before it has loaded: nothing
      {kLoadFrames, true},   // loaded: it covers the screen
      {0, false},            // closed by the player...
      {kLoadFrames, false},  // ...and not requested again in this scene
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    city.frames(steps[i].framesBefore);
    ads.closeInterstitial();
    city.call("Genel", "Reklam", "showInterstitialAd");
    EXPECT_EQ(ads.showingInterstitial() != nullptr, steps[i].showing);
  }
}

TEST(ReklamTest, TheFailMenusRetryShowsTheInterstitial) {
  City city;
  city.frames(kLoadFrames + 1);
  city.at("DrivingUI/FailPanel").setActive(true);
  city.press("DrivingUI/FailPanel/Retry");
  EXPECT_NE(city.engine().ads().showingInterstitial(), nullptr);
  EXPECT_EQ(city.engine().ads().showingInterstitial()->adUnitId, "house-interstitial-city");
}

// Which of Ads1 .. Ads5 shows (1 to 5), or none.
std::optional<int> shownSlot(City& city) {
  std::optional<int> shown;
  for (int slot = 1; slot <= 5; ++slot)
    if (city.at("DrivingUI/PromoPanel/Ads" + std::to_string(slot)).activeSelf()) {
      EXPECT_FALSE(shown) << "two slots shown";
      shown = slot;
    }
  return shown;
}

TEST(AdsOwnTest, ShowsTheStoredSlotAndWrapsAtFive) {
  struct Case {
    std::optional<int> stored;  // "AdsOwn" before the city loads
    int nextAds;                // NextAd presses
    std::optional<int> shown;
    int storedAfter;
  };
  const Case cases[] = {
      {std::nullopt, 0, 1, 0},
      {2, 0, 3, 2},
      {4, 0, 5, 4},
      {5, 0, 1, 0},  // a finish point raised it past the last slot
      {9, 0, 1, 0},  // not taken modulo 5
      {-1, 0, std::nullopt, -1},
      {-1, 1, 1, 0},
      {4, 1, 1, 0},
      {0, 3, 4, 3},
      {3, 2, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored.value_or(99)) + " + " + std::to_string(c.nextAds));
    City city(c.stored ? std::map<std::string, int>{{"AdsOwn", *c.stored}}
                       : std::map<std::string, int>{});
    city.frames(1);
    for (int i = 0; i < c.nextAds; ++i) city.call("DrivingUI/PromoPanel", "AdsOwn", "NextAd");
    EXPECT_EQ(shownSlot(city), c.shown);
    EXPECT_EQ(settings().getInt("AdsOwn"), c.storedAfter);
  }
}

TEST(AdsOwnTest, SlotsOpenTheirAppsAndTheMakersPage) {
  struct Case {
    int stored;
    const char* press;
    const char* url;
  };
  const Case cases[] = {
      {0, "PromoPanel/Ads1", "https://play.google.com/store/apps/details?id=com.devriye.ambulance"},
      {2, "PromoPanel/Ads3", "https://play.google.com/store/apps/details?id=com.devriye.taxi"},
      {4, "PromoPanel/Ads5", "https://play.google.com/store/apps/details?id=com.devriye.truck"},
      // the maker's page is in the second menu
      {1, "MenuPanel/MoreGames", "https://play.google.com/store/apps/developer?id=Devriye%20Games"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press);
    City city({{"AdsOwn", c.stored}});
    city.frames(1);
    city.at("DrivingUI/MenuPanel").setActive(std::string(c.press).starts_with("MenuPanel"));
    city.press(std::string("DrivingUI/") + c.press);
    EXPECT_EQ(city.engine().application().lastUrl(), c.url);
  }
}

}  // namespace
}  // namespace dv::promo
