/*
 * Builds a store page address from configured values and opens it, percent-encoding the id alone;
 * host and path go in as they are given.
 */
#include "garage/store_links.h"

#include "platform/runtime.h"

namespace dv::garage {

namespace {
bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}
}  // namespace

std::string urlEncode(std::string_view text) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Taking each byte as unsigned keeps values above 127 positive, so the shift by 4 below gives an
  // index from 0 to 15.
  for (unsigned char c : text) {
    if (unreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The high half of the byte comes first: a space, 0x20, becomes %20.
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::string storeLink(std::string_view host, std::string_view path, std::string_view id) {
  return "https://" + std::string(host) + std::string(path) + "?id=" + urlEncode(id);
}

void openStorePage(std::string_view path, std::string_view idKey) {
  std::string host = Config::value(store::HostKey);
  std::string id = Config::value(idKey);
  if (host.empty() || id.empty()) return;
  Application::openUrl(storeLink(host, path, id));
}

}  // namespace dv::garage
