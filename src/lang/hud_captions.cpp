/*
 * Finds captions by name and writes numbers into them, in the stored language or else English.
 */
#include "lang/hud_captions.h"

namespace dv::lang {

Tongue shownTongue() { return flow::storedTongue().value_or(Tongue::English); }

std::string filled(const Caption& caption, int n, int k) {
  std::string s(caption.in(shownTongue()));
  auto put = [&s](std::string_view mark, int value) {
    // The search resumes at the number just written; digits never match a mark, so the loop ends.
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
