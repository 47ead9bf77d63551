/*
 * Simulates adverts as entries in two maps, while the game holds handles that carry only an id.
 * Each handle call looks up the running service and then the ad, so a handle whose ad or service
 * is gone does nothing. A load request starts a countdown, update() runs it down and marks the ad
 * loaded, and view(), tap() and bannerState() work out the screen from those flags.
 */
#include "engine/services/ad_service.h"

namespace dv::engine {

namespace {

// Counts a load down; true in the update where it completes.
bool finishes(std::optional<float>& loadingFor, float seconds) {
  // No countdown means no load is under way, so an idle or already loaded ad does not report
  // completion again.
  if (!loadingFor) return false;
  *loadingFor -= seconds;
  // With the 0.5 second delay and updates of 0.2, about 0.3 and 0.1 remain; the third update
  // passes zero and completes the load.
  if (*loadingFor > 0) return false;
  loadingFor.reset();
  return true;
}

}  // namespace

AdService* AdService::current() { return running(); }

std::uint32_t AdService::createBanner(std::string_view adUnitId, AdSize size, AdPosition position) {
  // Both kinds of ad draw on this one counter, so a banner and an interstitial do not share an id.
  std::uint32_t id = nextId_++;
  banners_[id] = Banner{std::string(adUnitId), size, position};
  return id;
}

std::uint32_t AdService::createInterstitial(std::string_view adUnitId) {
  std::uint32_t id = nextId_++;
  interstitials_[id] = Interstitial{std::string(adUnitId)};
  return id;
}

AdService::Banner* AdService::banner(std::uint32_t id) {
  auto it = banners_.find(id);
  return it == banners_.end() ? nullptr : &it->second;
}

AdService::Interstitial* AdService::interstitial(std::uint32_t id) {
  auto it = interstitials_.find(id);
  return it == interstitials_.end() ? nullptr : &it->second;
}

void AdService::update(float unscaledSeconds) {
  for (auto& [id, b] : banners_)
    if (finishes(b.loadingFor, unscaledSeconds)) b.loaded = true;
  for (auto& [id, i] : interstitials_)
    if (finishes(i.loadingFor, unscaledSeconds) && !i.spent) i.loaded = true;
}

void AdService::closeInterstitial() {
  for (auto& [id, i] : interstitials_) i.showing = false;
}

AdService::View AdService::view(Vec2 screen) const {
  // On a 1280 by 720 screen dp is 2: a banner 320 units wide takes 640 pixels and starts at x =
  // 320, and the close button is 80 pixels a side.
  float dp = screen.y / kScreenHeightDp;
  View v;
  for (const auto& [id, b] : banners_) {
    if (!b.visible()) continue;
    Vec2 size{static_cast<float>(b.size.width) * dp, static_cast<float>(b.size.height) * dp};
    float y = b.position == AdPosition::Top ? 0 : screen.y - size.y;
    // The map runs in id order and each visible banner overwrites the last, so the newest one is
    // drawn.
    v.banner = ScreenBox{{(screen.x - size.x) / 2, y}, size};
  }
  v.interstitial = showingInterstitial() != nullptr;
  // Filled in even when no interstitial shows, so callers must test v.interstitial before using
  // it.
  v.close = {{screen.x - kCloseDp * dp, 0}, {kCloseDp * dp, kCloseDp * dp}};
  return v;
}

bool AdService::tap(Vec2 screen, Vec2 at) {
  View v = view(screen);
  if (!v.interstitial) return false;
  // A tap outside the button changes nothing but still counts as taken.
  if (v.close.contains(at)) closeInterstitial();
  return true;
}

AdService::BannerState AdService::bannerState() const {
  if (banners_.empty()) return BannerState::None;
  for (const auto& [id, b] : banners_)
    if (b.visible()) return BannerState::Shown;
  return BannerState::Hidden;
}

const AdService::Interstitial* AdService::showingInterstitial() const {
  for (const auto& [id, i] : interstitials_)
    if (i.showing) return &i;
  return nullptr;
}

// A showing interstitial is the SDK's own screen over the game, not the scene's: it stays over
// the next scene until the player closes it.
void AdService::clear() {
  banners_.clear();
  for (auto i = interstitials_.begin(); i != interstitials_.end();)
    i = i->second.showing ? std::next(i) : interstitials_.erase(i);
}

}  // namespace dv::engine

namespace dv {

using engine::AdService;

namespace {

AdService::Banner* bannerOf(std::uint32_t id) {
  auto* ads = AdService::current();
  return ads ? ads->banner(id) : nullptr;
}

AdService::Interstitial* interstitialOf(std::uint32_t id) {
  auto* ads = AdService::current();
  return ads ? ads->interstitial(id) : nullptr;
}

}  // namespace

BannerView::BannerView(std::string_view adUnitId, AdSize size, AdPosition position) {
  if (auto* ads = AdService::current()) id_ = ads->createBanner(adUnitId, size, position);
}
bool BannerView::exists() const { return bannerOf(id_) != nullptr; }
void BannerView::loadAd(const AdRequest&) {
  // A repeated request during a load restarts the full delay; one for a loaded banner is ignored.
  if (auto* b = bannerOf(id_); b && !b->loaded) b->loadingFor = AdService::kLoadDelay;
}
void BannerView::hide() {
  // Kept apart from loaded, so hiding a banner before its load finishes stops it from appearing by
  // itself.
  if (auto* b = bannerOf(id_)) b->hiddenByGame = true;
}
void BannerView::show() {
  if (auto* b = bannerOf(id_)) b->hiddenByGame = false;
}
void BannerView::destroy() {
  if (auto* ads = AdService::current()) ads->destroyBanner(id_);
}

InterstitialAd::InterstitialAd(std::string_view adUnitId) {
  if (auto* ads = AdService::current()) id_ = ads->createInterstitial(adUnitId);
}
bool InterstitialAd::exists() const { return interstitialOf(id_) != nullptr; }
void InterstitialAd::loadAd(const AdRequest&) {
  if (auto* i = interstitialOf(id_); i && !i->loaded && !i->spent)
    i->loadingFor = AdService::kLoadDelay;
}
bool InterstitialAd::isLoaded() const {
  auto* i = interstitialOf(id_);
  return i && i->loaded;
}
void InterstitialAd::show() {
  auto* i = interstitialOf(id_);
  if (!i || !i->loaded) return;
  // Clearing loaded makes a second show() return early, and spent makes loadAd() refuse, so
  // showing another advert takes a new InterstitialAd.
  i->loaded = false;
  i->spent = true;
  i->showing = true;
}

}  // namespace dv
