/*
 * Builds store page links and opens them. The opening functions look up host and id in the
 * configuration; the URL functions join them around a fixed path, percent-encoding the id alone.
 */
#include "flow/store_pages.h"

#include "platform/runtime.h"

namespace dv::flow {

namespace {

constexpr std::string_view kAppDetailsPath = "/store/apps/details";
constexpr std::string_view kDeveloperPath = "/store/apps/developer";

bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

std::string storeUrl(std::string_view host, std::string_view path, std::string_view id) {
  return "https://" + std::string(host) + std::string(path) + "?id=" + urlEncoded(id);
}

}  // namespace

std::string configured::promoPackageId(int app) { return "promoPackageId" + std::to_string(app); }

std::string urlEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so bytes from 0x80 up stay positive; a negative one would index kHex out of range
  // below.
  for (unsigned char c : text) {
    if (unreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High four bits first, then the low four: a space, 0x20, becomes %20.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string appDetailsUrl(std::string_view host, std::string_view packageId) {
  return storeUrl(host, kAppDetailsPath, packageId);
}

std::string developerUrl(std::string_view host, std::string_view developerId) {
  return storeUrl(host, kDeveloperPath, developerId);
}

// Takes the name of a configuration entry, not the package id itself.
void openAppDetails(std::string_view packageIdName) {
  Application::openUrl(
      appDetailsUrl(Config::text(configured::storeHost), Config::text(packageIdName)));
}

void openDeveloperPage() {
  Application::openUrl(
      developerUrl(Config::text(configured::storeHost), Config::text(configured::developerId)));
}

}  // namespace dv::flow
