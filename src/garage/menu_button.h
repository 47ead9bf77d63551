// MenuButton: what a garage button does where no game script has the action: it opens and closes
// panels (the level list, the customisation menus, the notice) and may load a scene ("Menu").
#pragma once

#include <string>
#include <vector>

#include "platform/fields.h"
#include "platform/scene_script.h"

namespace dv::garage {

class MenuButton : public SceneScript {
 public:
  std::vector<SceneObject> show;
  std::vector<SceneObject> hide;
  std::string scene;  // loaded asynchronously when not empty

  void Press();

  static void describe(Describe<MenuButton>& d) {
    d.field("show", &MenuButton::show)
        .field("hide", &MenuButton::hide)
        .field("scene", &MenuButton::scene)
        .action("Press", &MenuButton::Press);
  }
};

}  // namespace dv::garage
