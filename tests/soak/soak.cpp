// The shipped city left to run, outside `make test` (`make soak`): a minute of driving behind
// traffic with the siren on, after which every car that made way drives on, and half an hour of
// free drive with the police car parked by the road, in which no awake traffic car stands still
// for two minutes running unless the parked police car is in its way; that half hour again with
// every group of the traffic table awake, so the whole table is tried. Exit 1 when any fails.
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/engine.h"
#include "flow/vocabulary.h"
#include "platform/components.h"
#include "platform/runtime.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"
#include "vehicle/arac_genel.h"
#include "world/waypoints.h"

namespace dv::soak {
namespace {

constexpr float kLane = 8;            // m from a lane to the other lane of its road
constexpr float kChaseSpeed = 22;     // m/s, faster than any traffic car's top speed
constexpr float kSirenSeconds = 60;   // s of driving with the siren on
constexpr float kLegSeconds = 12;     // s behind each chased group's car
// The groups round the start whose cars the police car comes up behind, one after the other.
constexpr const char* kChased[] = {"BotAraba2", "BotAraba4", "BotAraba5", "BotAraba3",
                                   "BotAraba7"};
constexpr float kAfterSiren = 40;     // s watched once it is off
constexpr float kLongestAfterSiren = 20;  // s a car may stand once the siren is off
constexpr float kSoakSeconds = 30 * 60;
constexpr float kLongestStand = 120;  // s, a jam
// Where the police car is parked: at the edge of the road north of the start, clear of its lanes.
constexpr Vec3 kParking{2022.8f, 95.3f, 560};

std::unique_ptr<engine::Engine> openCity() {
  auto engine = std::make_unique<engine::Engine>(
      engine::EngineOptions{.contentDir = DV_SOURCE_DIR "/content", .memoryStore = true});
  settings().setInt(flow::keys::KontrollerFirst.name, 1);
  settings().setInt(flow::keys::StartGO.name, 1);
  if (!engine->loadBuildList() || !engine->loadScene("Oyun")) return nullptr;
  engine->frame();  // the city manager switches the police car on
  return engine;
}

// How long each traffic car has stood still, and the longest it did.
struct Stands {
  struct Car {
    SceneObject object;
    float standing = 0, longest = 0;
    float driven = 0;  // m
    Vec3 last;
    Vec3 stoodAt;  // where it stood longest
  };
  std::vector<Car> cars;

  // The table's cars first, then the traffic beyond it, which keeps the same rules.
  Stands() {
    for (const flow::TrafficCar& c : flow::kTrafficCars)
      add(findObject("BotCars").findChild(std::string(c.group) + "/" + std::string(c.name)));
    SceneObject extra = findObject("City/EkTrafik");
    for (std::size_t i = 0; i < extra.childCount(); ++i) add(extra.child(i).child(0));
  }
  void add(SceneObject car) { cars.push_back({car, 0, 0, 0, car.position(), {}}); }
  // The cars that drove at all, and how far they went together, in km.
  std::pair<int, float> driving() const {
    int n = 0;
    float km = 0;
    for (const Car& c : cars) n += c.driven > 0, km += c.driven / 1000;
    return {n, km};
  }
  // A car the parked police car stands in front of waits for it, as it should.
  static bool waitsForPolice(SceneObject car, SceneObject police) {
    Vec3 offset = police.position() - car.position();
    float ahead = dot(offset, car.forward());
    float across = std::abs(dot(offset, cross(Vec3::up(), car.forward())));
    return ahead > 0 && ahead < 15 && across < 3;
  }
  void update(float dt, SceneObject police) {
    for (Car& c : cars) {
      const auto* wp = c.object.script<world::Waypoints>();
      bool still = c.object.activeInHierarchy() && wp && wp->speed < 0.01f &&
                   !waitsForPolice(c.object, police);
      c.standing = still ? c.standing + dt : 0;
      if (c.standing > c.longest) c.longest = c.standing, c.stoodAt = c.object.position();
      if (c.object.activeInHierarchy()) c.driven += distance(c.last, c.object.position());
      c.last = c.object.position();
    }
  }
  const Car& worst() const {
    const Car* w = &cars.front();
    for (const Car& c : cars)
      if (c.longest > w->longest) w = &c;
    return *w;
  }
};

// A group's loop one lane over, to its left: the police car's way past its car.
std::vector<Vec3> passingLane(SceneObject route) {
  std::vector<Vec3> points, lane;
  for (std::size_t i = 0; i < route.childCount(); ++i) points.push_back(route.child(i).position());
  for (std::size_t i = 0; i < points.size(); ++i) {
    Vec3 d = (points[(i + 1) % points.size()] - points[(i + points.size() - 1) % points.size()])
                 .normalized();
    lane.push_back(points[i] + Vec3{-d.z, 0, d.x} * kLane + Vec3{0, 0.3f, 0});
  }
  return lane;
}

// The police car driven along a group's passing lane at the chase speed, from beside the route
// point its car left last, so it comes up behind the car.
struct Chase {
  std::vector<Vec3> lane;
  std::size_t next = 0;

  Chase(SceneObject police, const std::string& group) {
    SceneObject g = findObject("BotCars").findChild(group);
    g.setActive(true);
    lane = passingLane(g.findChild("Rota"));
    const auto* wp = g.child(0).script<world::Waypoints>();
    next = static_cast<std::size_t>(wp ? wp->current : 0) % lane.size();
    police.setPosition(lane[(next + lane.size() - 1) % lane.size()]);
  }
  void frame(SceneObject police, float dt) {
    float left = kChaseSpeed * dt;
    Vec3 at = police.position();
    while (left > 0) {
      Vec3 to = lane[next] - at;
      float d = to.length();
      if (d > left) {
        at = at + to * (left / d);
        break;
      }
      at = lane[next];
      left -= d;
      next = (next + 1) % lane.size();
    }
    police.setPositionAndRotation(at, lookRotation(lane[next] - at));
  }
};

bool sirenDrive() {
  auto engine = openCity();
  if (!engine) return false;
  SceneObject police = findObject("Cars/test/PoliceCar1");
  if (!police) return false;
  police.body().setKinematic(true);
  auto* sirens = findObject("DrivingControls").script<vehicle::AracGenel>();
  engine->runSeconds(3);  // the traffic round the start under way
  engine->dispatch([&] { sirens->Siren1(); });
  Stands stands;
  // A car made way when it stood with the police car behind it going its way, and was passed
  // when the police car then got 10 m ahead of it.
  std::vector<bool> madeWay(stands.cars.size(), false), passed(stands.cars.size(), false);
  std::optional<Chase> chase;
  std::size_t leg = 0;
  for (float t = 0; t < kSirenSeconds; t += Time::delta()) {
    if (t >= leg * kLegSeconds) chase.emplace(police, kChased[leg++ % std::size(kChased)]);
    chase->frame(police, Time::delta());
    engine->frame();
    for (std::size_t i = 0; i < stands.cars.size(); ++i) {
      SceneObject car = stands.cars[i].object;
      const auto* wp = car.script<world::Waypoints>();
      if (!wp || !car.activeInHierarchy()) continue;
      float ahead = dot(car.position() - police.position(), car.forward());
      bool sameWay = dot(police.forward(), car.forward()) > 0.7f;
      if (wp->speed == 0 && sameWay && ahead > 0 && ahead < 60) madeWay[i] = true;
      if (madeWay[i] && ahead < -10) passed[i] = true;
    }
  }
  int ways = 0, passes = 0;
  for (std::size_t i = 0; i < madeWay.size(); ++i) ways += madeWay[i], passes += passed[i];
  engine->dispatch([&] { sirens->Siren1(); });
  police.setPositionAndRotation(kParking, Quat::identity());
  for (float t = 0; t < kAfterSiren; t += Time::delta()) {
    engine->frame();
    stands.update(Time::delta(), police);
  }
  const Stands::Car& w = stands.worst();
  std::printf("soak: %g s behind traffic with the siren on: %d cars made way, %d of them were "
              "passed; once it was off the longest any car stood was %.1f s (%s at %.0f, %.0f; "
              "at most %g)\n",
              kSirenSeconds, ways, passes, w.longest, w.object.name().c_str(), w.stoodAt.x,
              w.stoodAt.z, kLongestAfterSiren);
  return passes > 0 && w.longest <= kLongestAfterSiren;
}

// `everywhere` wakes every group of the traffic table, as if the player were near each of them at
// once; the traffic beyond the table is watched where the police car wakes it.
bool freeDrive(bool everywhere) {
  auto engine = openCity();
  if (!engine) return false;
  SceneObject police = findObject("Cars/test/PoliceCar1");
  if (!police) return false;
  police.body().setKinematic(true);
  police.setPositionAndRotation(kParking, Quat::identity());
  Stands stands;
  if (everywhere)
    for (std::size_t i = 0; i < flow::kTrafficCars.size(); ++i)
      stands.cars[i].object.parent().setActive(true);
  int jams = 0;
  for (float t = 0; t < kSoakSeconds; t += Time::delta()) {
    engine->frame();
    stands.update(Time::delta(), police);
    for (Stands::Car& c : stands.cars) {
      if (c.standing < kLongestStand || c.standing - Time::delta() >= kLongestStand) continue;
      ++jams;
      Vec3 p = c.object.position();
      std::printf("soak: jam: %s stands at (%.1f, %.1f, %.1f) since %.0f s\n",
                  c.object.name().c_str(), p.x, p.y, p.z, t - c.standing);
    }
  }
  const Stands::Car& w = stands.worst();
  auto [cars, km] = stands.driving();
  std::printf("soak: %g min of free drive, the police car parked%s: %d cars drove %.1f km; %d "
              "jams; the longest any car stood was %.1f s (%s at %.0f, %.0f; a jam is %g)\n",
              kSoakSeconds / 60, everywhere ? ", every group of the table awake" : "", cars, km, jams,
              w.longest, w.object.name().c_str(), w.stoodAt.x, w.stoodAt.z, kLongestStand);
  return jams == 0;
}

}  // namespace
}  // namespace dv::soak

int main() {
  bool madeWay = dv::soak::sirenDrive();
  bool noJam = dv::soak::freeDrive(false);
  noJam = dv::soak::freeDrive(true) && noJam;
  std::puts(madeWay && noJam ? "soak: passed" : "soak: FAILED");
  return madeWay && noJam ? 0 : 1;
}
