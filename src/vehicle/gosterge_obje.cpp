/*
 * Passes the length of the body's velocity to both needles, so backing at some speed reads the
 * same as driving forward at it.
 */
#include "vehicle/gosterge_obje.h"

#include "flow/vocabulary.h"
#include "platform/runtime.h"
#include "vehicle/gosterge.h"

namespace dv::vehicle {

void GostergeObje::onBegin() {
  m_Scene = Scenes::activeBuildIndex();
  sceneName = Scenes::activeName();
  if (sceneName == flow::scenes::Garage) {
    setEnabled(false);
    return;
  }
  setEnabled(true);
  // The body of this very object replaces one set by content.
  rb = object().body();
}

void GostergeObje::onFrame() {
  if (!rb.exists()) return;
  Gosterge::ShowSpeed(rb.velocity().length(), 0, kFirstRange);
  Gosterge2::ShowSpeed(rb.velocity().length(), 0, kSecondRange);
}

DV_SCRIPT(GostergeObje);

}  // namespace dv::vehicle
