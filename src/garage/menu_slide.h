// MenuSlide: slides its menu's rect in from an offset each time a clip of the menu's own animation
// player starts, so the garage's customisation menus arrive as their animations say.
#pragma once

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/scene_script.h"

namespace dv::garage {

class MenuSlide : public SceneScript {
 public:
  Vec2 from;               // reference pixels from the resting place where the slide starts
  float duration = 0.35f;  // seconds of the slide

  void onBegin() override;
  void onFrame() override;
  void onAnimStateEnter(std::string_view state) override;

  static void describe(Describe<MenuSlide>& d) {
    d.field("from", &MenuSlide::from).field("duration", &MenuSlide::duration);
  }

 private:
  void keepRestingPlace();

  Vec2 rest_;
  float elapsed_ = -1;  // seconds into the slide; negative when none runs
  bool placed_ = false;
};

}  // namespace dv::garage
