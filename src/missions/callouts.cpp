#include "missions/callouts.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "flow/vocabulary.h"
#include "missions/fleeing_suspect.h"
#include "platform/runtime.h"
#include "platform/settings_store.h"
#include "world/street.h"
#include "world/waypoints.h"

namespace dv::missions {

namespace {
constexpr float kMarkerHeight = 7;  // m above the call
// Reference pixels from the screen's centre: inside the chase pointers' lanes, under the
// objective line, over the dial's readout, so that it covers no control at any shape.
constexpr struct { float side, up, down; } kPointerReach{640, 320, 180};
constexpr float kInView = 0.5f;         // rad either side of ahead: the marker itself shows
constexpr float kHazardBeat = 0.5f;     // s each half of the hazard lights' blink
constexpr float kPanelCheck = 0.1f;     // s between looks at whether the stop's panel is up
constexpr float kLetGoReach = 12;       // m: the speeder has left the police car's side
constexpr float kSuspectTopSpeed = 18;  // m/s, a criminal car's pace, below the police car's
// Where the two wrecked cars stand, from the junction's centre, and how they face.
constexpr struct {
  Vec3 offset;
  float yaw;  // degrees
} kWreck[2] = {{{-2.2f, 0, 1.8f}, 35}, {{2.0f, 0, -1.6f}, 200}};

flow::Tongue tongue() { return flow::storedTongue().value_or(flow::Tongue::English); }

// The pattern with each "{}" replaced by the next value, in order.
std::string fill(std::string_view pattern, std::initializer_list<std::string> values) {
  std::string out;
  auto value = values.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern.compare(i, 2, "{}") == 0 && value != values.end()) {
      out += *value++;
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

const CalloutRule& ruleOf(CalloutKind k) {
  return *std::find_if(kCalloutRules.begin(), kCalloutRules.end(),
                       [&](const CalloutRule& r) { return r.kind == k; });
}
}  // namespace

void Callouts::onBegin() {
  freeDrive_ = settings().getInt(flow::keys::StartGO.name) == flow::startgo::FreeDrive;
  SceneObject list = findObject("City/Streets");
  for (std::size_t i = 0; i < list.childCount(); ++i) streets_.push_back(list.child(i));
  camera_ = findWithTag(flow::tags::MainCamera);
  clear();
  caption.object().setActive(false);
  reward.setActive(false);
  tally.object().setActive(false);
  if (freeDrive_) nextCall = Random::range(kShortestWait, kLongestWait);
}

void Callouts::onFrame() {
  if (!freeDrive_) return;
  showTally();
  float dt = Time::delta();
  if (static_cast<CalloutKind>(kind) == CalloutKind::None) {
    nextCall -= dt;
    if (nextCall <= 0) begin(static_cast<CalloutKind>(Random::range(1, 4)));
    return;
  }
  timeLeft -= dt;
  if (completedNow())
    complete();
  else if (timeLeft <= 0)
    expire();
  else
    follow();
}

void Callouts::begin(CalloutKind k) {
  if (!freeDrive_) return;
  clear();
  if (!setUp(k)) {
    // No car left for that kind (the speeders all arrested): the next call comes as usual.
    nextCall = Random::range(kShortestWait, kLongestWait);
    return;
  }
  kind = static_cast<int>(k);
  timeLeft = kCallLength;
  secured = 0;
  announce(k);
  marker.setActive(true);
  follow();
}

// Ends whatever call is under way, quietly: its cars and marks go away.
void Callouts::clear() {
  if (SceneObject car = targetCar(); car && !(stop && stop->obje2 == car)) car.setActive(false);
  if (stop && stop->script && stop->script->botAraba &&
      std::find(speeder.begin(), speeder.end(), stop->script->botAraba) != speeder.end()) {
    stop->script->botAraba = {};
    stop->script->KenaraCek.setActive(false);
  }
  accident.setActive(false);
  marker.setActive(false);
  pointer.setActive(false);
  kind = static_cast<int>(CalloutKind::None);
}

bool Callouts::setUp(CalloutKind k) {
  switch (k) {
    case CalloutKind::Speeder:
      return sendSpeeder();
    case CalloutKind::Suspect:
      return sendSuspect();
    case CalloutKind::Accident:
      return stageAccident();
    case CalloutKind::None:
      break;
  }
  return false;
}

Callouts::Route Callouts::drawRoute() const {
  const flow::TrafficCar& c = flow::kTrafficCars[static_cast<std::size_t>(
      Random::range(0, int(flow::kTrafficCars.size())))];
  SceneObject group = findObject("BotCars").findChild(c.group);
  SceneObject rota = group.findChild("Rota");
  Route r;
  for (std::size_t i = 0; i < rota.childCount(); ++i) r.points.push_back(rota.child(i));
  if (r.points.empty()) return r;
  r.from = Random::range(0, int(r.points.size()));
  const auto* traffic = group.findChild(c.name).script<world::Waypoints>();
  // A car the stop is holding reads 0 and a released one 8: never below the released pace.
  r.maxSpeed = std::max(traffic ? traffic->maxSpeed : world::Waypoints{}.maxSpeed,
                        world::Waypoints::kReleasedSpeed);
  return r;
}

// Puts a car on the route's start point, facing the next one; returns the next one's index.
static int placeOnRoute(SceneObject car, const std::vector<SceneObject>& points, int from) {
  int next = (from + 1) % int(points.size());
  Vec3 at = points[std::size_t(from)].position(), ahead = points[std::size_t(next)].position();
  Vec3 look = ahead - at;
  look.y = 0;
  car.setPositionAndRotation(at, lookRotation(look));
  return next;
}

SceneObject Callouts::freeSpeeder() const {
  for (SceneObject s : speeder)
    if (s && !(stop && stop->obje2 == s && stop->ArrestMenu.activeInHierarchy())) return s;
  return {};
}

bool Callouts::sendSpeeder() {
  SceneObject car = freeSpeeder();
  auto* wp = car.script<world::Waypoints>();
  Route r = drawRoute();
  if (!wp || r.points.empty()) return false;
  car.setActive(true);
  wp->waypoints = r.points;
  wp->current = placeOnRoute(car, r.points, r.from);
  wp->maxSpeed = r.maxSpeed * kSpeederFactor;
  wp->speed = wp->maxSpeed;
  wp->hiz = wp->hizEvet = wp->tekerYeni = false;
  place = car.position();
  street = nearestStreet(place);
  return true;
}

bool Callouts::sendSuspect() {
  auto* car = suspect.script<FleeingSuspect>();
  Route r = drawRoute();
  if (!car || r.points.empty()) return false;
  suspect.setActive(true);
  car->flee(r.points, placeOnRoute(suspect, r.points, r.from), kSuspectHits);
  car->maxSpeed = kSuspectTopSpeed;
  place = suspect.position();
  street = nearestStreet(place);
  return true;
}

// Two wrecks in the middle of a junction inside the city (never on its outer ring), where the
// traffic that comes along stops for them.
bool Callouts::stageAccident() {
  std::vector<const world::Street*> alongZ, alongX;
  for (SceneObject s : streets_)
    if (const auto* st = s.script<world::Street>())
      (std::abs(st->from.x - st->to.x) < 0.01f ? alongZ : alongX).push_back(st);
  if (alongZ.size() < 3 || alongX.size() < 3 || accident.childCount() < 2) return false;
  const world::Street* a = alongZ[std::size_t(Random::range(1, int(alongZ.size()) - 1))];
  const world::Street* b = alongX[std::size_t(Random::range(1, int(alongX.size()) - 1))];
  place = {a->from.x, a->from.y, b->from.z};
  accident.setPosition(place);
  accident.setActive(true);
  for (std::size_t i = 0; i < 2; ++i) {
    accident.child(i).setPosition(place + kWreck[i].offset);
    accident.child(i).setEulerAngles({0, kWreck[i].yaw, 0});
  }
  street = Random::range(0, 2) == 0 ? a->ad : b->ad;
  hazardClock_ = 0;
  return true;
}

int Callouts::nearestStreet(Vec3 at) const {
  const world::Street* best = nullptr;
  for (SceneObject s : streets_)
    if (const auto* st = s.script<world::Street>();
        st && (!best || st->distanceTo(at) < best->distanceTo(at)))
      best = st;
  return best ? best->ad : -1;
}

void Callouts::announce(CalloutKind k) {
  std::string where;
  for (SceneObject s : streets_)
    if (const auto* st = s.script<world::Street>(); st && st->ad == street)
      where = st->name(tongue());
  caption.setText(fill(ruleOf(k).announcement.in(tongue()), {where}));
  caption.object().setActive(true);
  reward.setActive(false);
  radio.play();
}

bool Callouts::completedNow() {
  switch (static_cast<CalloutKind>(kind)) {
    case CalloutKind::Speeder:
      return speederChecked();
    case CalloutKind::Suspect: {
      const auto* car = suspect.script<FleeingSuspect>();
      return car && car->caught();
    }
    case CalloutKind::Accident:
      return sceneSecured();
    case CalloutKind::None:
      break;
  }
  return false;
}

// Pulled over and the licence asked for: the stop's panel is open on the speeder.
bool Callouts::speederChecked() {
  SceneObject car = targetCar();
  if (!car) return false;
  offerSpeederToStop();
  return stop && stop->obje2 == car && stop->ArrestMenu.activeInHierarchy();
}

// The stop knows the traffic by name; the speeder is offered to it the same way, as the
// candidate beside the police car, and taken back once it has left that side.
void Callouts::offerSpeederToStop() {
  Tutuklanma* zone = stop ? stop->script.get() : nullptr;
  SceneObject car = targetCar(), police = genel ? genel->carGenel : SceneObject{};
  if (!zone || !police) return;
  float d = distance(police.position(), car.position());
  if (d < kPullOverReach) {
    zone->botAraba = car;
    zone->KenaraCek.setActive(true);
  } else if (d > kLetGoReach && zone->botAraba == car) {
    zone->botAraba = {};
    zone->KenaraCek.setActive(false);
  }
}

bool Callouts::sceneSecured() {
  blinkHazards();
  SceneObject police = genel ? genel->carGenel : SceneObject{};
  bool lit = equipment && equipment->siren;
  bool near = police && distance(police.position(), place) <= kSceneReach;
  secured = lit && near ? secured + Time::delta() : 0;
  if (near)
    caption.setText(
        fill(kCalloutCaptions.securing.in(tongue()), {std::to_string(static_cast<int>(secured))}));
  return secured >= kSceneHold;
}

void Callouts::blinkHazards() {
  hazardClock_ += Time::delta();
  bool on = std::fmod(hazardClock_, 2 * kHazardBeat) < kHazardBeat;
  for (std::size_t i = 0; i < accident.childCount(); ++i)
    accident.child(i).findChild("Hazards").setActive(on);
}

void Callouts::complete() {
  int coins = ruleOf(static_cast<CalloutKind>(kind)).reward;
  settings().addInt(flow::keys::coin.name, coins);
  answered += 1;
  earned += coins;
  if (earned > settings().getInt(flow::keys::EnIyiVardiya.name))
    settings().setInt(flow::keys::EnIyiVardiya.name, earned);
  rewardLabel.setText(kCalloutCaptions.earnedLabel.in(tongue()));
  rewardAmount.setText(std::to_string(coins));
  reward.setActive(true);
  // The speeder stays with the stop, the caught suspect where it stopped, until the next call.
  if (static_cast<CalloutKind>(kind) == CalloutKind::Accident) accident.setActive(false);
  marker.setActive(false);
  pointer.setActive(false);
  kind = static_cast<int>(CalloutKind::None);
  nextCall = Random::range(kShortestWait, kLongestWait);
  start(notice(std::string(kCalloutCaptions.completed.in(tongue()))));
}

void Callouts::expire() {
  clear();
  nextCall = Random::range(kShortestWait, kLongestWait);
  start(notice(std::string(kCalloutCaptions.expired.in(tongue()))));
}

// A result stays its time in sight: it waits while the stop's panel that answered a speeder call
// covers it.
TimedRoutine Callouts::notice(std::string line) {
  int mine = ++notices_;
  caption.setText(line);
  caption.object().setActive(true);
  while (stop && stop->ArrestMenu.activeInHierarchy()) co_await wait(kPanelCheck);
  co_await wait(kNoticeSeconds);
  // A new call, or a later result, holds the line.
  if (static_cast<CalloutKind>(kind) != CalloutKind::None || mine != notices_) co_return;
  caption.object().setActive(false);
  reward.setActive(false);
}

SceneObject Callouts::targetCar() const {
  switch (static_cast<CalloutKind>(kind)) {
    case CalloutKind::Speeder:
      for (SceneObject s : speeder)
        if (s && s.activeSelf()) return s;
      return {};
    case CalloutKind::Suspect:
      return suspect;
    default:
      return {};
  }
}

void Callouts::follow() {
  if (SceneObject car = targetCar()) place = car.position();
  marker.setPosition(place + Vec3{0, kMarkerHeight, 0});
  placePointer();
}

// The pointer sits on the screen's edge in the call's direction, seen from the camera (ahead is
// the top edge), and says how far it is; while the call lies ahead its marker is in view instead.
void Callouts::placePointer() {
  SceneObject eye = camera_.activeInHierarchy() ? camera_ : genel ? genel->carGenel : SceneObject{};
  if (!eye) return;
  Vec3 to = place - eye.position(), ahead = eye.forward();
  to.y = ahead.y = 0;
  float across = dot(to, cross(Vec3::up(), ahead)), along = dot(to, ahead);
  float angle = std::atan2(across, along);
  pointer.setActive(std::abs(angle) > kInView);
  Vec2 dir{std::sin(angle), std::cos(angle)};
  float upOrDown = dir.y > 0 ? kPointerReach.up : kPointerReach.down;
  float scale = std::min(kPointerReach.side / std::max(std::abs(dir.x), 1e-4f),
                         upOrDown / std::max(std::abs(dir.y), 1e-4f));
  pointer.rect().setAnchoredPosition({dir.x * scale, -dir.y * scale});  // y down
  distanceText.setText(std::to_string(static_cast<int>(to.length())) + " m");
}

void Callouts::showTally() {
  bool paused = genel && genel->pauseEkran.activeInHierarchy();
  tally.object().setActive(paused);
  hud.setActive(!paused);
  if (!paused) return;
  tally.setText(fill(kCalloutCaptions.tally.in(tongue()),
                     {std::to_string(answered), std::to_string(earned)}) +
                " · " +
                fill(kCalloutCaptions.best.in(tongue()),
                     {std::to_string(settings().getInt(flow::keys::EnIyiVardiya.name))}));
}

DV_SCRIPT(Callouts);

}  // namespace dv::missions
