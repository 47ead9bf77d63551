/*
 * Polls the panels every frame to switch the frame; an empty list hides it.
 */
#include "garage/feature_frame.h"

#include <algorithm>

namespace dv::garage {

void FeatureFrame::onFrame() {
  frame.setActive(
      std::any_of(panels.begin(), panels.end(), [](SceneObject p) { return p.activeSelf(); }));
}

DV_SCRIPT(FeatureFrame);

}  // namespace dv::garage
