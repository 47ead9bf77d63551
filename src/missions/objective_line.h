// ObjectiveLine: the line under the banner strip that says what the run asks. At the start of
// every run it shows for three seconds what the run is ("Checkpoint run — Level 3", "Free
// drive"); then the distance to the objective in metres, with the level's number where the level
// panel does not show it and the hits the criminal car still takes. The checkpoint run's level
// panel shows "Level 7". Every text follows the stored language as it is written.
#pragma once

#include <string>

#include "missions/objective.h"
#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::missions {

class ObjectiveLine : public SceneScript {
 public:
  static constexpr float kBannerSeconds = 3;  // scaled seconds the run's banner shows

  ScriptRef<Objective> objective;
  SceneObject levelPanel;  // shown by the in-game menu in the checkpoint run
  UiText levelText;        // the level panel's text
  UiText line;             // this line's text
  float bannerLeft = kBannerSeconds;  // seconds

  void onFrame() override;

  static void describe(Describe<ObjectiveLine>& d) {
    d.field("objective", &ObjectiveLine::objective)
        .field("levelPanel", &ObjectiveLine::levelPanel)
        .field("levelText", &ObjectiveLine::levelText)
        .field("line", &ObjectiveLine::line)
        .field("bannerLeft", &ObjectiveLine::bannerLeft);
  }

 private:
  std::string banner() const;
  std::string progress() const;
  void placeBesideLevelPanel();
};

}  // namespace dv::missions
