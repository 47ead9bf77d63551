// The advertising SDK the game is written against: a banner view placed on the screen and a
// full-screen interstitial, each loaded with a request. The SDK loads in the background, shows a
// loaded banner by itself and reports nothing back. Handles of ads that are gone do nothing.
#pragma once

#include <cstdint>
#include <string_view>

namespace dv {

// In the SDK's size units (density-independent pixels).
struct AdSize {
  int width = 320;
  int height = 50;
  // The SDK's standard banner.
  static constexpr AdSize banner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom };

// A request built without any option: no keywords, no test devices, no extras.
struct AdRequest {};

class BannerView {
 public:
  BannerView() = default;
  // Creates the view; nothing is shown until it has loaded.
  BannerView(std::string_view adUnitId, AdSize size, AdPosition position);
  bool exists() const;
  // Starts loading; once loaded the banner shows by itself unless it has been hidden.
  void loadAd(const AdRequest& request);
  void hide();
  void show();
  // The view is gone: hide and show do nothing any more.
  void destroy();

 private:
  std::uint32_t id_ = 0;
};

class InterstitialAd {
 public:
  InterstitialAd() = default;
  explicit InterstitialAd(std::string_view adUnitId);
  bool exists() const;
  void loadAd(const AdRequest& request);
  // Loaded and not shown yet.
  bool isLoaded() const;
  // Covers the screen until the player closes it; an ad is shown once.
  void show();

 private:
  std::uint32_t id_ = 0;
};

}  // namespace dv
