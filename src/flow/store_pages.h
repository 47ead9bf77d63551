// Links to the app store: the app details page of a package and the maker's developer page,
// "https://" + the configured store host + the page's path + "?id=" + the URL-encoded id. The
// host and the ids are configuration of the build (content/config.json).
#pragma once

#include <string>
#include <string_view>

namespace dv::flow {

// Names of the configured values.
namespace configured {
inline constexpr std::string_view storeHost = "storeHost";
inline constexpr std::string_view ratePackageId = "ratePackageId";  // garage and in-game menu
inline constexpr std::string_view cityRatePackageId = "cityRatePackageId";  // the rate prompt
inline constexpr std::string_view developerId = "developerId";
// "promoPackageId1" .. "promoPackageId5": the promoted apps in slot order.
std::string promoPackageId(int app);
inline constexpr std::string_view bannerAdUnitId = "bannerAdUnitId";
inline constexpr std::string_view interstitialAdUnitId = "interstitialAdUnitId";
}  // namespace configured

// Percent-encodes everything but the unreserved characters A-Z a-z 0-9 - . _ ~.
std::string urlEncoded(std::string_view text);
std::string appDetailsUrl(std::string_view host, std::string_view packageId);
std::string developerUrl(std::string_view host, std::string_view developerId);

// Open the pages for the ids configured under these names.
void openAppDetails(std::string_view packageIdName);
void openDeveloperPage();

}  // namespace dv::flow
