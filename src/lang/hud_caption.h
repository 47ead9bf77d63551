// HudCaption: a word of the driving screen's panels and guidance (the finish and fail panels'
// button words, the map button), written in the language of "dilSec" each time its text shows.
#pragma once

#include <string>

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::lang {

class HudCaption : public SceneScript {
 public:
  std::string caption;  // a name of the table in lang/hud_captions.h

  void onEnabled() override;

  static void describe(Describe<HudCaption>& d) { d.field("caption", &HudCaption::caption); }
};

}  // namespace dv::lang
