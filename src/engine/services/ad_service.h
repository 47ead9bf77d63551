// The advertising stand-in behind platform/ads.h: banners and interstitials that "load" after a
// short simulated delay, with no network, and show house adverts drawn locally.
//
// Rules:
// - A banner is hidden until it has loaded; then it shows by itself unless hide() was called
//   (show() undoes that at any time). destroy() removes it for good.
// - An interstitial is loaded once its delay has passed; show() covers the screen with it until
//   close(), and it is never loaded again: a shown ad is spent.
// - Loading waits in unscaled time, so a paused game still gets its ads.
// - Ads belong to the scene: a scene load removes them all.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/running.h"
#include "platform/ads.h"

namespace dv::engine {

class AdService : public Running<AdService> {
 public:
  static constexpr float kLoadDelay = 0.5f;  // seconds from request to loaded

  enum class BannerState { None, Hidden, Shown };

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
