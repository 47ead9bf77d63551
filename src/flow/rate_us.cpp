#include "flow/rate_us.h"

#include "flow/vocabulary.h"
#include "platform/settings_store.h"

namespace dv::flow {

// A count that falls on the officer on foot shows nothing, and the prompt is not made up later.
void RateUs::onHit(const Hit& hit) {
  settings().addInt(keys::RateUs.name, 1);
  int count = settings().getInt(keys::RateUs.name);
  if (count == 0) return;
  if (count == kPromptAt) {
    if (hit.other.tag() == tags::Oyuncu) return;
    rate.setActive(true);
    car.setKinematic(true);
  }
  if (count == kCountWraps) settings().setInt(keys::RateUs.name, 0);
}

DV_SCRIPT(RateUs);

}  // namespace dv::flow
