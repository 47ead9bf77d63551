// A 30-minute patrol shift of free drive left to run, outside `make test` (`make soak`): a
// scripted driver takes every call the radio gives, drives the police car along the city's roads
// to it and deals with it (the light bar at an accident, the traffic stop beside a speeder,
// rams at a fleeing suspect). Exit 1 when no call was answered, a call outlived its 3 minutes,
// the police car left the ground, or a callout car stood still while it should be driving.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/runtime/engine.h"
#include "flow/vocabulary.h"
#include "missions/callouts.h"
#include "missions/fleeing_suspect.h"
#include "missions/tutuklanma_genel.h"
#include "platform/components.h"
#include "platform/runtime.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"
#include "vehicle/arac_genel.h"
#include "world/waypoints.h"

namespace dv::soak {
namespace {

using missions::CalloutKind;
using missions::Callouts;

constexpr float kShiftSeconds = 30 * 60;
constexpr float kDriveSpeed = 25;    // m/s along the roads to a call
constexpr float kBeside = 4;         // m to the speeder's left while pulling it over
constexpr float kRamBehind = 7;      // m behind the suspect a ram starts
constexpr float kRamCloser = 9;      // m/s faster than the suspect at a ram
constexpr float kRamEvery = 1.5f;    // s between rams
constexpr float kLongestStand = 60;  // s a callout car may stand while it should drive
constexpr float kLowest = 90;        // m: below this the police car fell through the city

// The road centre lines, from the city's rules.
struct Grid {
  std::vector<float> xs, zs;
  float ground = 95;
  Grid() {
    std::ifstream in(DV_SOURCE_DIR "/content/city_rules.json");
    auto rules = nlohmann::json::parse(in);
    xs = rules.at("roadsX").get<std::vector<float>>();
    zs = rules.at("roadsZ").get<std::vector<float>>();
    ground = rules.at("ground").get<float>() + 0.3f;
  }
  static float nearest(const std::vector<float>& lines, float v) {
    float best = lines.front();
    for (float l : lines)
      if (std::fabs(l - v) < std::fabs(best - v)) best = l;
    return best;
  }
  // Along the road the car is on to the cross road nearest the target, then along that one.
  std::vector<Vec3> way(Vec3 from, Vec3 to) const {
    float x = nearest(xs, from.x), z = nearest(zs, from.z);
    bool alongZ = std::fabs(from.x - x) < std::fabs(from.z - z);
    float tx = nearest(xs, to.x), tz = nearest(zs, to.z);
    std::vector<Vec3> legs;
    if (alongZ)
      legs = {{x, ground, tz}, {tx, ground, tz}};
    else
      legs = {{tx, ground, z}, {tx, ground, tz}};
    legs.push_back({to.x, ground, to.z});
    return legs;
  }
};

struct Driver {
  std::unique_ptr<engine::Engine> engine;
  SceneObject police;
  Callouts* callouts = nullptr;
  missions::TutuklanmaGenel* stop = nullptr;
  vehicle::AracGenel* equipment = nullptr;
  Grid grid;
  std::vector<Vec3> legs;
  int driving = 0;     // the kind the legs lead to
  float rammed = 0;    // s since the last ram
  float standing = 0;  // s the call's car has stood while it should drive
  int stops = 0, arrests = 0, overdue = 0, stuck = 0, fell = 0;

  bool open() {
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{
        .contentDir = DV_SOURCE_DIR "/content", .memoryStore = true, .seed = 22});
    settings().setInt(flow::keys::KontrollerFirst.name, 1);
    settings().setInt(flow::keys::StartGO.name, flow::startgo::FreeDrive);
    settings().setInt(flow::keys::RateUs.name, 5);  // past the rate prompt
    if (!engine->loadBuildList() || !engine->loadScene("Oyun")) return false;
    engine->frame();
    police = findObject("Cars/test/PoliceCar1");
    callouts = findObject("Callouts").script<Callouts>();
    stop = findObject("TrafficStop").script<missions::TutuklanmaGenel>();
    equipment = findObject("DrivingControls").script<vehicle::AracGenel>();
    return police && callouts && stop && equipment;
  }
  CalloutKind kind() const { return static_cast<CalloutKind>(callouts->kind); }
  SceneObject speeder() const {
    for (SceneObject s : callouts->speeder)
      if (s && s.activeSelf()) return s;
    return {};
  }

  // Kinematic along the legs; true once the last is reached.
  bool drive(float dt) {
    police.body().setKinematic(true);
    float left = kDriveSpeed * dt;
    Vec3 at = police.position();
    while (left > 0 && !legs.empty()) {
      Vec3 to = legs.front() - at;
      float d = to.length();
      if (d > left) {
        police.setPositionAndRotation(at + to * (left / d), lookRotation({to.x, 0, to.z}));
        return false;
      }
      at = legs.front();
      left -= d;
      legs.erase(legs.begin());
    }
    police.setPosition(at);
    return legs.empty();
  }

  void secureScene() {
    if (!equipment->siren) engine->dispatch([&] { equipment->Lamp(); });
  }

  void pullOver() {
    SceneObject car = speeder();
    if (!car) return;
    Vec3 left = cross(car.forward(), Vec3::up());
    police.body().setKinematic(true);
    police.setPositionAndRotation(car.position() + left * kBeside + Vec3{0, 0.3f, 0},
                                  car.rotation());
    if (stop->KenaraCekk.activeInHierarchy()) engine->dispatch([&] { stop->KenaraCek(); });
  }

  void ram(float dt) {
    rammed += dt;
    if (rammed < kRamEvery) return;
    rammed = 0;
    SceneObject car = callouts->suspect;
    const auto* s = car.script<missions::FleeingSuspect>();
    Vec3 ahead = car.forward();
    police.body().setKinematic(false);
    police.setPositionAndRotation(car.position() - ahead * kRamBehind + Vec3{0, 0.3f, 0},
                                  car.rotation());
    police.body().setVelocity(ahead * (s->speed + kRamCloser));
  }

  // The car the call is about should drive unless it is caught or stopped.
  void watch(float dt) {
    SceneObject car = kind() == CalloutKind::Speeder   ? speeder()
                      : kind() == CalloutKind::Suspect ? callouts->suspect
                                                       : SceneObject{};
    float speed = 1;
    if (const auto* wp = car.script<world::Waypoints>()) speed = wp->speed + (wp->hizEvet ? 1 : 0);
    if (const auto* s = car.script<missions::FleeingSuspect>()) speed = s->speed + (s->caught());
    standing = car && speed < 0.01f ? standing + dt : 0;
    if (standing >= kLongestStand && standing - dt < kLongestStand) {
      ++stuck;
      std::printf("shift: %s stands at (%.0f, %.0f)\n", car.name().c_str(), car.position().x,
                  car.position().z);
    }
    if (callouts->timeLeft < -1) ++overdue;
    if (police.position().y < kLowest || std::isnan(police.position().y)) ++fell;
  }

  // Every other driver stopped is arrested, the others let go.
  void decide() {
    bool arrest = ++stops % 2 == 1;
    arrests += arrest;
    engine->dispatch([&] { arrest ? stop->Arrest() : stop->SerbestBirak(); });
  }

  void step(float dt) {
    CalloutKind k = kind();
    if (stop->ArrestMenu.activeInHierarchy()) {
      decide();
    } else if (k == CalloutKind::None) {
      driving = 0;
      if (equipment->siren) engine->dispatch([&] { equipment->Lamp(); });
    } else if (driving != callouts->kind) {
      driving = callouts->kind;
      legs = grid.way(police.position(), callouts->place);
    } else if (!legs.empty()) {
      // Close in on a moving car once there.
      if (drive(dt) && k != CalloutKind::Accident) legs.clear();
    } else if (k == CalloutKind::Accident) {
      secureScene();
    } else if (k == CalloutKind::Speeder) {
      pullOver();
    } else {
      ram(dt);
    }
    engine->frame();
    watch(dt);
  }
};

}  // namespace
}  // namespace dv::soak

int main() {
  dv::soak::Driver d;
  if (!d.open()) {
    std::puts("shift: the city did not load");
    return 1;
  }
  for (float t = 0; t < dv::soak::kShiftSeconds; t += dv::Time::delta()) d.step(dv::Time::delta());
  int best = dv::settings().getInt(dv::flow::keys::EnIyiVardiya.name);
  bool passed = d.callouts->answered > 0 && d.overdue == 0 && d.stuck == 0 && d.fell == 0;
  std::printf(
      "shift: %g min of free drive: %d calls answered for %d coins (best shift %d), "
      "%d speeders stopped, %d arrested; %d overdue frames, %d stuck cars, %d falls\n",
      dv::soak::kShiftSeconds / 60, d.callouts->answered, d.callouts->earned, best, d.stops,
      d.arrests, d.overdue, d.stuck, d.fell);
  std::puts(passed ? "shift: passed" : "shift: FAILED");
  return passed ? 0 : 1;
}
