#include "lang/hud_captions.h"

#include "flow/vocabulary.h"
#include "lang/language.h"
#include "platform/settings_store.h"

namespace dv::lang {

Tongue storedTongue() {
  return settings().getInt(flow::keys::dilSec.name) == kStoredTurkish ? Tongue::Turkish
                                                                      : Tongue::English;
}

std::string filled(const Caption& caption, int n, int k) {
  std::string s(caption.in(storedTongue()));
  auto put = [&s](std::string_view mark, int value) {
    for (auto at = s.find(mark); at != std::string::npos; at = s.find(mark, at))
      s.replace(at, mark.size(), std::to_string(value));
  };
  put("{n}", n);
  put("{k}", k);
  return s;
}

const Caption* namedCaption(std::string_view name) {
  for (const auto& named : hud::kNamed)
    if (named.name == name) return &named.caption;
  return nullptr;
}

}  // namespace dv::lang
