#include "missions/chase_marker.h"

#include <cmath>

#include "lang/hud_captions.h"
#include "missions/screen_point.h"
#include "missions/tutuklanma.h"

namespace dv::missions {

namespace {
// Where a marker may stand: over the view's middle, clear of the controls at the edges and of
// the strips at the top.
constexpr ScreenBand kChaseBand{0.15f, 0.25f, 0.85f, 0.75f};
constexpr ScreenBand kStopBand{0.05f, 0.3f, 0.95f, 0.8f};
}  // namespace

// A car ahead within the band's width is marked, held inside the band when it is closer or
// further than the band's height shows; any other is pointed at from the edge on its side.
void ChaseMarker::onFrame() {
  bool chasing = objective && objective->kind == TargetKind::Criminal && objective->target;
  ScreenPoint p;
  if (chasing) p = screenPoint(objective->target.position() + Vec3::up() * kAbove);
  bool marked = chasing && p.ahead && kChaseBand.holdsX(p.at.x);
  marker.setActive(marked);
  left.setActive(chasing && !marked && p.side < 0);
  right.setActive(chasing && !marked && p.side >= 0);
  if (!chasing) return;
  std::string metres =
      lang::filled(lang::hud::Metres, static_cast<int>(std::lround(objective->distance)));
  if (marked) {
    marker.rect().setAnchoredPosition(onCanvas(canvas, kChaseBand.clamped(p.at)));
    markerText.setText(metres);
  }
  leftText.setText(metres);
  rightText.setText(metres);
}

void StopMarker::onFrame() {
  SceneObject car = stop && stop->script ? stop->script->botAraba : SceneObject();
  ScreenPoint p;
  if (car && pullOver.activeInHierarchy()) p = screenPoint(car.position() + Vec3::up() * kAbove);
  bool marked = p.ahead && kStopBand.holds(p.at);
  marker.setActive(marked);
  if (marked) marker.rect().setAnchoredPosition(onCanvas(canvas, p.at));
}

DV_SCRIPT(ChaseMarker);
DV_SCRIPT(StopMarker);

}  // namespace dv::missions
