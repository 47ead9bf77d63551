#include "missions/minimap.h"

#include <cmath>

#include "platform/components.h"

namespace dv::missions {

namespace {

constexpr float kCollinear = 0.5f;  // metres off a stretch's line that still counts as on it

Vec2 level(Vec3 v) { return {v.x, v.z}; }
float dot2(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float length2(Vec2 v) { return std::sqrt(dot2(v, v)); }

// The part [t0, t1] of a + (b - a) t inside the circle of radius r round the origin.
bool clipToCircle(Vec2 a, Vec2 b, float r, float& t0, float& t1) {
  Vec2 d = b - a;
  float qa = dot2(d, d), qb = 2 * dot2(a, d), qc = dot2(a, a) - r * r;
  float disc = qb * qb - 4 * qa * qc;
  if (qa <= 0 || disc <= 0) return false;
  float root = std::sqrt(disc);
  t0 = std::max(0.0f, (-qb - root) / (2 * qa));
  t1 = std::min(1.0f, (-qb + root) / (2 * qa));
  return t1 > t0;
}

}  // namespace

// Each marking covers its stretch of road between two junctions; the map draws it from
// junction to junction, as long as the way to the nearest marking on its line.
void Minimap::onBegin() {
  stretches_.clear();
  for (std::size_t i = 0, n = markings.childCount(); i < n; ++i) {
    SceneObject m = markings.child(i);
    Vec3 along = m.forward();
    along.y = 0;
    stretches_.push_back({m.position(), along.normalized(), 0});
  }
  for (Stretch& s : stretches_) {
    float nearest = 0;
    for (const Stretch& o : stretches_) {
      Vec3 d = o.centre - s.centre;
      d.y = 0;
      float on = std::fabs(dot(d, s.along));
      if (on < kCollinear || (d - s.along * dot(d, s.along)).length() > kCollinear) continue;
      if (nearest == 0 || on < nearest) nearest = on;
    }
    s.half = nearest / 2;
  }
}

void Minimap::onFrame() {
  if (!map.activeInHierarchy() || !objective || !objective->player) return;
  at_ = objective->player.position();
  Vec2 heading = level(objective->player.forward());
  if (length2(heading) > 1e-4f) ahead_ = heading * (1 / length2(heading));
  std::size_t used = 0;
  for (const Stretch& s : stretches_)
    if (used < roads.size() && placeRoad(s, roads[used])) ++used;
  for (std::size_t i = used; i < roads.size(); ++i) roads[i].setActive(false);
  placeGoal();
}

void Minimap::Toggle() { map.setActive(!map.activeSelf()); }

Vec2 Minimap::toMap(Vec3 world) const {
  Vec2 rel = level(world - at_);
  Vec2 right{ahead_.y, -ahead_.x};
  return {dot2(rel, right), dot2(rel, ahead_)};
}

bool Minimap::placeRoad(const Stretch& s, SceneObject image) const {
  Vec2 a = toMap(s.centre - s.along * s.half), b = toMap(s.centre + s.along * s.half);
  float t0, t1;
  if (s.half <= 0 || !clipToCircle(a, b, kRange, t0, t1)) return false;
  Vec2 from = a + (b - a) * t0, to = a + (b - a) * t1;
  Vec2 mid = (from + to) * 0.5f, d = to - from;
  float scale = kRadius / kRange;
  image.setActive(true);
  UiRect r = image.rect();
  r.setAnchoredPosition({mid.x * scale, -mid.y * scale});
  r.setSize({length2(d) * scale + kRoadWidth, kRoadWidth});
  image.setRotation(Quat::axisAngle(Vec3::forward(), std::atan2(d.y, d.x) * kRadToDeg));
  return true;
}

void Minimap::placeGoal() {
  bool shown = static_cast<bool>(objective->target);
  goal.setActive(shown);
  if (!shown) return;
  Vec2 p = toMap(objective->target.position());
  float far = length2(p);
  if (far > kRange * kGoalInset) p = p * (kRange * kGoalInset / far);
  float scale = kRadius / kRange;
  goal.rect().setAnchoredPosition({p.x * scale, -p.y * scale});
}

DV_SCRIPT(Minimap);

}  // namespace dv::missions
