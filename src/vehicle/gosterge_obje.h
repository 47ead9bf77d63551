// GostergeObje: on the car body, hands the body's speed to both speedometer needles every frame;
// it switches itself off in the garage.
#pragma once

#include <string>

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::vehicle {

class GostergeObje : public SceneScript {
 public:
  static constexpr float kFirstRange = 200;   // metres per second at the first needle's top
  static constexpr float kSecondRange = 600;  // metres per second at the second needle's top

  Body rb;
  float hizSpeed = 0;  // set by content; nothing reads it
  int m_Scene = -1;    // build index of the active scene
  std::string sceneName;

  void onBegin() override;
  void onFrame() override;

  static void describe(Describe<GostergeObje>& d) {
    d.field("rb", &GostergeObje::rb)
        .field("hizSpeed", &GostergeObje::hizSpeed)
        .field("m_Scene", &GostergeObje::m_Scene)
        .field("sceneName", &GostergeObje::sceneName);
  }
};

}  // namespace dv::vehicle
