// SaveField: the line of text the player types in the garage, kept in "tutorialTextKeyName" and
// shown on two 3D text labels in every scene that holds the script.
#pragma once

#include <string>

#include "platform/components.h"
#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::garage {

class SaveField : public SceneScript {
 public:
  UiInputField inputText;
  std::string tutorialText;
  Label3D protext;
  Label3D protext2;

  void onBegin() override;

  void SaveThis();

  static void describe(Describe<SaveField>& d) {
    d.field("inputText", &SaveField::inputText)
        .field("tutorialText", &SaveField::tutorialText)
        .field("protext", &SaveField::protext)
        .field("protext2", &SaveField::protext2)
        .action("SaveThis", &SaveField::SaveThis);
  }

 private:
  void showStoredText();
};

}  // namespace dv::garage
