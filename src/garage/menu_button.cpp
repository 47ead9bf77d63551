/*
 * Switches panels and may load a scene; an object in both lists ends up shown.
 */
#include "garage/menu_button.h"

#include "platform/runtime.h"

namespace dv::garage {

void MenuButton::Press() {
  for (SceneObject o : hide) o.setActive(false);
  for (SceneObject o : show) o.setActive(true);
  if (!scene.empty()) Scenes::loadAsync(scene);
}

DV_SCRIPT(MenuButton);

}  // namespace dv::garage
