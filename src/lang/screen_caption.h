// ScreenCaption: writes one caption of the screen's caption table (by its key) into the UI text on
// its object, in the language of "dilSec" (2 English, anything else Turkish, the content's own),
// and again whenever the choice changes, so the garage's language button reaches it at once.
#pragma once

#include <string>

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::lang {

class ScreenCaption : public SceneScript {
 public:
  // A key of kScreenCaptions; empty leaves the text to whatever else writes it (a shared button
  // prefab's label).
  std::string key;

  void onBegin() override { write(); }
  void onFrame() override { write(); }

  static void describe(Describe<ScreenCaption>& d) { d.field("key", &ScreenCaption::key); }

 private:
  void write();
  int written_ = -1;  // the "dilSec" last written in
};

}  // namespace dv::lang
