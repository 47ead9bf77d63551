// The advertising stand-in behind platform/ads.h: banners and interstitials that "load" after a
// short simulated delay, with no network, and show house adverts drawn locally.
//
// Rules:
// - A banner is hidden until it has loaded; then it shows by itself unless hide() was called
//   (show() undoes that at any time). destroy() removes it for good.
// - An interstitial is loaded once its delay has passed; show() covers the screen with it until
//   close(), and it is never loaded again: a shown ad is spent.
// - Loading waits in unscaled time, so a paused game still gets its ads.
// - Ads belong to the scene: a scene load removes them all but a showing interstitial, which
//   covers the next scene until closed (the SDK's own screen, not the game's).
// - On the screen the SDK's units are density-independent pixels, 360 of them to the screen's
//   height: a banner shows at the top centre; a showing interstitial covers everything and takes
//   every tap, its close button in the top-right corner.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/running.h"
#include "platform/ads.h"
#include "platform/math.h"

namespace dv::engine {

class AdService : public Running<AdService> {
 public:
  static constexpr float kLoadDelay = 0.5f;  // seconds from request to loaded

  enum class BannerState { None, Hidden, Shown };
  static constexpr float kScreenHeightDp = 360;  // the screen's height in the SDK's units
  static constexpr float kCloseDp = 40;          // side of the interstitial's close button
  // The house adverts drawn in place of the network's.
  static constexpr std::string_view kBannerText = "Devriye: Police Patrol";
  static constexpr std::string_view kInterstitialText = "Devriye";

  // A rectangle of the screen, in pixels from the top-left corner.
  struct ScreenBox {
    Vec2 min, size;
    bool contains(Vec2 p) const {
      return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
  };
  // What the window draws for the ads on a screen of this size.
  struct View {
    std::optional<ScreenBox> banner;
    bool interstitial = false;  // covers the whole screen
    ScreenBox close;            // its close button
  };

  struct Banner {
    std::string adUnitId;
    AdSize size;
    AdPosition position = AdPosition::Top;
    std::optional<float> loadingFor;  // seconds left while a load is under way
    bool loaded = false;
    bool hiddenByGame = false;
    bool visible() const { return loaded && !hiddenByGame; }
  };
  struct Interstitial {
    std::string adUnitId;
    std::optional<float> loadingFor;
    bool loaded = false;
    bool showing = false;
    bool spent = false;
  };

  // The ad service of the running engine, or null.
  static AdService* current();

  std::uint32_t createBanner(std::string_view adUnitId, AdSize size, AdPosition position);
  std::uint32_t createInterstitial(std::string_view adUnitId);
  // Null once the ad is gone.
  Banner* banner(std::uint32_t id);
  Interstitial* interstitial(std::uint32_t id);
  void destroyBanner(std::uint32_t id) { banners_.erase(id); }

  // Advances loads by the frame's unscaled length.
  void update(float unscaledSeconds);
  // The player closes the interstitial on the screen, if one is showing.
  void closeInterstitial();
  View view(Vec2 screen) const;
  // A tap at a screen point: true when a showing interstitial takes it (its close button closes
  // it), so nothing below hears it.
  bool tap(Vec2 screen, Vec2 at);
  // Shown when any banner is, hidden when banners exist but none shows, none without banners.
  BannerState bannerState() const;
  const Interstitial* showingInterstitial() const;
  const std::map<std::uint32_t, Banner>& banners() const { return banners_; }
  void clear();

 private:
  std::map<std::uint32_t, Banner> banners_;
  std::map<std::uint32_t, Interstitial> interstitials_;
  std::uint32_t nextId_ = 1;  // never reused, so a handle from an old scene finds nothing
};

}  // namespace dv::engine
