// RateUs: counts the collisions of its body across runs and, on the first one and every 25th
// after it, shows the rate prompt and freezes the car until the player answers.
#pragma once

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::flow {

class RateUs : public SceneScript {
 public:
  static constexpr int kPromptAt = 1;     // the count that shows the prompt
  static constexpr int kCountWraps = 25;  // the count stored back as 0

  Body car;
  SceneObject rate;

  void onHit(const Hit& hit) override;

  static void describe(Describe<RateUs>& d) {
    d.field("car", &RateUs::car).field("rate", &RateUs::rate);
  }
};

}  // namespace dv::flow
