// Gosterge and Gosterge2: the two speedometer needles, over 0 to 200 and 0 to 600 metres per
// second. Each needle registers itself class-wide at begin, so the car reaches it without a link;
// the last one to register is the one that turns.
#pragma once

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::vehicle {

// The angle a needle stands at for a speed over its range, in degrees.
float needleAngle(float speed, float min, float max, float minAngle, float maxAngle);

class Gosterge : public SceneScript {
 public:
  static constexpr float minAngle = 227.8f;   // degrees, at the bottom of the range
  static constexpr float maxAngle = -313.0f;  // degrees, at the top
  static inline SceneObject thisSpeedo;       // reads empty once its scene is gone

  void onBegin() override { thisSpeedo = object(); }
  static void ShowSpeed(float speed, float min, float max);
  static void describe(Describe<Gosterge>&) {}
};

class Gosterge2 : public SceneScript {
 public:
  static constexpr float minAngle = 227.8f;
  static constexpr float maxAngle = -313.0f;
  static inline SceneObject thisSpeedo;

  void onBegin() override { thisSpeedo = object(); }
  static void ShowSpeed(float speed, float min, float max);
  static void describe(Describe<Gosterge2>&) {}
};

}  // namespace dv::vehicle
