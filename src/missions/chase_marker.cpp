#include "missions/chase_marker.h"

#include <cmath>

#include "lang/hud_captions.h"
#include "missions/screen_point.h"
#include "missions/tutuklanma.h"

namespace dv::missions {

namespace {
constexpr float kMarkerMargin = 0.04f;  // of each half of the screen, kept clear of the marker
}

void ChaseMarker::onFrame() {
  bool chasing = objective && objective->kind == TargetKind::Criminal && objective->target;
  ScreenPoint p;
  if (chasing)
    p = screenPoint(objective->target.position() + Vec3::up() * kAbove, canvas, kMarkerMargin);
  marker.setActive(chasing && p.inView);
  left.setActive(chasing && !p.inView && p.side < 0);
  right.setActive(chasing && !p.inView && p.side >= 0);
  if (!chasing) return;
  std::string metres =
      lang::filled(lang::hud::Metres, static_cast<int>(std::lround(objective->distance)));
  if (p.inView) {
    marker.rect().setAnchoredPosition(p.local);
    markerText.setText(metres);
  }
  leftText.setText(metres);
  rightText.setText(metres);
}

void StopMarker::onFrame() {
  SceneObject car = stop && stop->script ? stop->script->botAraba : SceneObject();
  ScreenPoint p;
  if (car && pullOver.activeInHierarchy())
    p = screenPoint(car.position() + Vec3::up() * kAbove, canvas, 0);
  marker.setActive(p.inView);
  if (p.inView) marker.rect().setAnchoredPosition(p.local);
}

DV_SCRIPT(ChaseMarker);
DV_SCRIPT(StopMarker);

}  // namespace dv::missions
