#include "garage/spoilers.h"

#include "flow/vocabulary.h"
#include "platform/settings_store.h"

namespace dv::garage {

void Spoilers::onBegin() {
  // The scene starts with every spoiler off; only the stored one is switched on.
  int n = settings().getInt(flow::keys::Spoiler.name);
  if (n >= 1 && n <= kSpoilers) spoiler[n - 1].setActive(true);
}

void Spoilers::DisableAll() {
  for (SceneObject s : spoiler) s.setActive(false);
}

void Spoilers::SpoilerNO() {
  click.play();
  settings().setInt(flow::keys::Spoiler.name, 0);
  DisableAll();
}

void Spoilers::fit(int n) {
  click.play();
  settings().setInt(flow::keys::Spoiler.name, n);
  DisableAll();
  spoiler[n - 1].setActive(true);
}

DV_SCRIPT(Spoilers);

}  // namespace dv::garage
