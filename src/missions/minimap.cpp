#include "missions/minimap.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "flow/vocabulary.h"
#include "platform/components.h"
#include "world/street.h"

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

// The letters of a UTF-8 text: its bytes less the continuation bytes.
float letters(std::string_view text) {
  return static_cast<float>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// Whether two plates overlap: no axis of either parts them.
bool overlaps(const Minimap::Plate& a, const Minimap::Plate& b) {
  Vec2 an{-a.along.y, a.along.x}, bn{-b.along.y, b.along.x};
  Vec2 d = b.centre - a.centre;
  for (Vec2 axis : {a.along, an, b.along, bn}) {
    float reach = a.half.x * std::fabs(dot2(a.along, axis)) + a.half.y * std::fabs(dot2(an, axis)) +
                  b.half.x * std::fabs(dot2(b.along, axis)) + b.half.y * std::fabs(dot2(bn, axis));
    if (std::fabs(dot2(d, axis)) >= reach) return false;
  }
  return true;
}

// Whether a plate lies inside the map's disc, and its rect, which layout sees unturned, inside
// the map's square.
bool onTheMap(const Minimap::Plate& p) {
  Vec2 n{-p.along.y, p.along.x};
  for (float u : {-1.0f, 1.0f})
    for (float v : {-1.0f, 1.0f})
      if (length2(p.centre + p.along * (u * p.half.x) + n * (v * p.half.y)) > Minimap::kRadius)
        return false;
  float square = Minimap::kRadius + Minimap::kRoadWidth;
  return std::fabs(p.centre.x) + p.half.x <= square && std::fabs(p.centre.y) + p.half.y <= square;
}

// Where a plate is tried: on its street, then beside it clear of the road, then beside it clear
// of the player's arrow; at each, at points along the street a step apart, the nearest to the
// look-out ahead of the player first.
constexpr float kNameSides[] = {0, 1, -1, 2, -2};
constexpr float kNameStep = 16;      // reference pixels
constexpr Vec2 kLookOut{0, 0.4f};    // of the radius, ahead of the player
constexpr Vec2 kPlayerHalf{22, 24};  // reference pixels: the player's arrow keeps clear
constexpr float kBesideGap = 3;      // reference pixels between a road and a plate beside it
constexpr float kUpright = 0.02f;    // of a unit direction across the map: a road standing upright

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
  placeNames();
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

// The nearest streets' names, nearest first, each on its street inside the map where it covers
// neither the player nor a nearer street's name.
void Minimap::placeNames() {
  std::vector<std::pair<float, const world::Street*>> near;
  for (std::size_t i = 0, n = streets.childCount(); i < n; ++i)
    if (const auto* s = streets.child(i).script<world::Street>())
      near.emplace_back(s->distanceTo(at_), s);
  std::size_t shown = std::min(near.size(), names.size());
  std::partial_sort(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(shown), near.end(),
                    [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Plate> taken{{{0, 0}, {1, 0}, kPlayerHalf}};
  for (std::size_t i = 0; i < names.size(); ++i)
    names[i].setActive(i < shown && placeName(*near[i].second, names[i], taken));
}

// The plate lies along its street, turned so that the name never reads upside down.
bool Minimap::placeName(const world::Street& street, SceneObject plate,
                        std::vector<Plate>& taken) const {
  Vec2 a = toMap(street.from), b = toMap(street.to);
  float t0, t1;
  if (!clipToCircle(a, b, kRange, t0, t1)) return false;
  float scale = kRadius / kRange;
  Vec2 from = (a + (b - a) * t0) * scale, chord = (b - a) * ((t1 - t0) * scale);
  float length = length2(chord);
  if (length <= 0) return false;
  Vec2 along = chord * (1 / length);
  // A road near upright reads one way always, whatever the rounding of its direction.
  if (along.x < -kUpright || (along.x < kUpright && along.y < 0)) {
    from = from + chord;
    along = along * -1;
  }
  std::string name = street.shortName(flow::storedTongue().value_or(flow::Tongue::English));
  Plate p{{}, along, {(letters(name) * kLetterWidth + kNameMargin) / 2, kNameHeight / 2}};
  // Beside the road, the side up and to the right first, away from the map's corner button.
  Vec2 across = along.y > along.x ? Vec2{along.y, -along.x} : Vec2{-along.y, along.x};
  float beside[] = {0, kRoadWidth / 2 + kBesideGap + p.half.y,
                    kPlayerHalf.x + kBesideGap + p.half.y};
  float nearest = std::clamp(dot2(kLookOut * kRadius - from, along), 0.0f, length);
  int steps = static_cast<int>(length / kNameStep);
  for (float side : kNameSides) {
    Vec2 off = across * std::copysign(beside[static_cast<int>(std::fabs(side))], side);
    for (int i = 0; i <= 2 * steps; ++i) {
      float step = static_cast<float>((i + 1) / 2) * kNameStep * (i % 2 ? 1.0f : -1.0f);
      if (nearest + step < 0 || nearest + step > length) continue;
      p.centre = from + off + along * (nearest + step);
      if (!onTheMap(p) ||
          std::any_of(taken.begin(), taken.end(), [&](const Plate& q) { return overlaps(p, q); }))
        continue;
      taken.push_back(p);
      show(plate, p, name);
      return true;
    }
  }
  return false;
}

void Minimap::show(SceneObject plate, const Plate& p, const std::string& name) const {
  UiRect r = plate.rect();
  r.setAnchoredPosition({p.centre.x, -p.centre.y});
  r.setSize(p.half * 2);
  plate.setRotation(Quat::axisAngle(Vec3::forward(), std::atan2(p.along.y, p.along.x) * kRadToDeg));
  UiText text = plate.text();
  if (text.text() != name) text.setText(name);
}

DV_SCRIPT(Minimap);

}  // namespace dv::missions
