// The store pages the game links to: "https://" + the configured store host + the page's path +
// "?id=" + the URL-encoded id. The host and the ids are configuration of the build.
#pragma once

#include <string>
#include <string_view>

namespace dv::garage {

namespace store {
inline constexpr std::string_view DetailsPath = "/store/apps/details";
inline constexpr std::string_view DeveloperPath = "/store/apps/developer";
// Configuration keys.
inline constexpr std::string_view HostKey = "storeHost";
inline constexpr std::string_view DeveloperIdKey = "developerId";
inline constexpr std::string_view RatePackageIdKey = "ratePackageId";
}  // namespace store

// Percent-encodes every byte but the unreserved ones (letters, digits, "-._~").
std::string urlEncode(std::string_view text);
std::string storeLink(std::string_view host, std::string_view path, std::string_view id);
// Opens the page for the id configured under `idKey`; a build that configures no host or no id
// opens nothing.
void openStorePage(std::string_view path, std::string_view idKey);

}  // namespace dv::garage
