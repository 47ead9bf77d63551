/*
 * Turns the tagged car's velocity into a whole-number caption, rewritten only when the number
 * changes.
 */
#include "vehicle/speed_readout.h"

#include <cmath>
#include <string>

#include "flow/vocabulary.h"
#include "platform/components.h"

namespace dv::vehicle {

void SpeedReadout::onFrame() {
  // Searches again once the held car is inactive, so a change of car is followed.
  if (!car_.activeInHierarchy()) car_ = findWithTag(flow::tags::Player);
  float speed = car_.body().exists() ? car_.body().velocity().length() : 0;
  int kmh = static_cast<int>(std::lround(speed * kKmhPerMetrePerSecond));
  if (kmh == shown_) return;
  shown_ = kmh;
  object().text().setText(std::to_string(kmh) + " km/h");
}

DV_SCRIPT(SpeedReadout);

}  // namespace dv::vehicle
