#include "vehicle/gosterge.h"

namespace dv::vehicle {

namespace {
// The needle turns about the world's z axis whatever the car's heading.
void turnNeedle(SceneObject needle, float angle) { needle.setEulerAngles({angle, 270, 270}); }
}  // namespace

float needleAngle(float speed, float min, float max, float minAngle, float maxAngle) {
  return minAngle + (maxAngle - minAngle) * inverseLerp(min, max, speed);
}

void Gosterge::ShowSpeed(float speed, float min, float max) {
  turnNeedle(thisSpeedo, needleAngle(speed, min, max, minAngle, maxAngle));
}

void Gosterge2::ShowSpeed(float speed, float min, float max) {
  turnNeedle(thisSpeedo, needleAngle(speed, min, max, minAngle, maxAngle));
}

DV_SCRIPT(Gosterge);
DV_SCRIPT(Gosterge2);

}  // namespace dv::vehicle
