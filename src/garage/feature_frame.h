// FeatureFrame: the frame of the garage's speed, handling and off-road bars (its captions and
// empty tracks) shows only while one car's bars show, so a car without bars shows no panel.
#pragma once

#include <vector>

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::garage {

class FeatureFrame : public SceneScript {
 public:
  SceneObject frame;
  std::vector<SceneObject> panels;  // each car's bars

  void onFrame() override;

  static void describe(Describe<FeatureFrame>& d) {
    d.field("frame", &FeatureFrame::frame).field("panels", &FeatureFrame::panels);
  }
};

}  // namespace dv::garage
