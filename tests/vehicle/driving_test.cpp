// The police cars on flat ground in simulated time: every shipped car accelerates, tops out,
// brakes, turns, stands, lands, meets a wall and backs within the bounds a drivable car keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/physics_components.h"
#include "engine/runtime/engine.h"
#include "platform/components.h"
#include "platform/input.h"
#include "platform/settings_store.h"
#include "platform/vehicle.h"
#include "vehicle/motorbike_control.h"
#include "vehicle/vehicle_controller.h"

namespace dv {
namespace {

// Drives a car on a flat track through the virtual inputs and measures speed, path, tilt and
// damage against fixed bounds. A Track owns the engine and its car, and time is counted in frames
// of a sixtieth of a second, so results do not hang on the real clock. Most tests let the car
// settle on its springs, set the inputs, step, then read the body. The EveryCar tests run once per
// car; those at the end compare cars or check single controls.
constexpr float kKmh = 1 / 3.6f;  // metres per second in a kilometre per hour
// Has to equal the engine's default frame length, since runUntil turns a count of frames into
// seconds with it.
constexpr float kStep = 1.0f / 60;

// One car of the shipped rig alone on a flat fixture, driven through the virtual inputs.
class Track {
 public:
  explicit Track(int car)
      : engine_(
            {.contentDir = DV_SOURCE_DIR "/tests/vehicle/fixtures/drive", .memoryStore = true}) {
    settings().setInt("KontrollerFirst", 1);  // no control choice to wait for
    EXPECT_TRUE(engine_.loadBuildList());
    EXPECT_TRUE(engine_.loadScene("Flat"));
    car_ = engine_.world().findAny("Cars/test/PoliceCar" + std::to_string(car));
    car_.setActive(true);
    car_.setPosition({0, 0.45f, 0});
    inputs({});
  }
  // Inputs are static and would otherwise drive the next test's car.
  ~Track() { inputs({}); }

  SceneObject car() const { return car_; }
  Vehicle vehicle() const { return Vehicle(car_); }
  float speed() const { return vehicle().forwardSpeed(); }
  vehicle::VehicleController& controller() const {
    return *car_.script<vehicle::VehicleController>();
  }

  void inputs(const DriveInput& in) {
    Input::set("throttle", in.throttle);
    Input::set("brake", in.brake);
    Input::set("steer", in.steer);
    Input::set("handbrake", in.handbrake ? 1 : 0);
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) engine_.frame();
  }
  // Steps until the condition holds, at most `seconds`; the simulated seconds it took, or -1.
  template <class Until>
  float runUntil(float seconds, Until until) {
    // The condition is tested before stepping, so one that already holds gives 0 and leaves the
    // car untouched. Otherwise the car stays in the frame where it was met, ready to be measured.
    for (int i = 0; i < seconds / kStep; ++i) {
      if (until()) return i * kStep;
      step();
    }
    return -1;
  }
  void settle() { step(120); }
  // Full throttle until the car goes at least this fast.
  void reach(float speedMs) {
    // The throttle stays down on return. The result is dropped, so a speed out of reach, such as
    // 1000, simply means a minute at full throttle.
    inputs({.throttle = 1});
    runUntil(60, [&] { return speed() >= speedMs; });
  }

 private:
  engine::Engine engine_;
  SceneObject car_;
};

// The cosine of the tilt: 1 upright, 0 on its side, negative on its roof.
float uprightness(SceneObject o) { return o.up().y; }

// Zero along +z and 90 along +x, within -180 to 180, so differences need care where it wraps.
float headingDegrees(SceneObject o) {
  Vec3 f = o.forward();
  return std::atan2(f.x, f.z) * kRadToDeg;
}

class EveryCar : public testing::TestWithParam<int> {};

TEST_P(EveryCar, AcceleratesToItsTopSpeed) {
  Track t(GetParam());
  t.settle();
  t.inputs({.throttle = 1});
  // 100 km/h is 27.8 m/s. A car that never gets there yields -1, which fails the lower bound.
  float toHundred = t.runUntil(30, [&] { return t.speed() >= 100 * kKmh; });
  EXPECT_GE(toHundred, 5) << "0-100 km/h in seconds";
  EXPECT_LE(toHundred, 12) << "0-100 km/h in seconds";
  t.step(60 * 60);
  float top = t.speed() / kKmh;
  EXPECT_GE(top, 140);
  EXPECT_LE(top, 240);
  EXPECT_LT(std::fabs(t.car().position().x), 1.0f) << "runs straight";
  RecordProperty("topSpeedKmh", std::to_string(top));
}

// From its first physics step on, each wheel model shows on its wheel, never somewhere Bullet
// has not yet worked out.
TEST_P(EveryCar, WheelModelsSitOnTheirWheelsFromTheFirstStep) {
  // Not settled first, because the earliest frames are the ones in question.
  Track t(GetParam());
  for (int frame = 0; frame < 10; ++frame) {
    t.step();
    for (const char* w : {"FL", "FR", "RL", "RR"}) {
      SceneObject model = t.car().findChild(std::string("WheelModels/") + w);
      SceneObject wheel = t.car().findChild(std::string("Wheels/") + w);
      EXPECT_LT(distance(model.position(), wheel.position()), 0.15f) << w << " at frame " << frame;
    }
  }
}

TEST_P(EveryCar, BrakesFromHundredInAStraightLine) {
  Track t(GetParam());
  t.settle();
  t.reach(100 * kKmh);
  Vec3 from = t.car().position();
  float heading = headingDegrees(t.car());
  t.inputs({.brake = 1});
  // Ends just above a standstill, because a brake held longer would start the car backwards. The
  // bounds of 30 to 50 m from 27.8 m/s mean a mean braking of about 12.9 to 7.7 m/s².
  float took = t.runUntil(20, [&] { return t.speed() < 0.3f; });
  t.inputs({});
  ASSERT_GT(took, 0);
  Vec3 travel = t.car().position() - from;
  EXPECT_GE(travel.z, 30);
  EXPECT_LE(travel.z, 50);
  EXPECT_LT(std::fabs(travel.x), 1.0f);
  EXPECT_LT(std::fabs(headingDegrees(t.car()) - heading), 3.0f);
}

TEST_P(EveryCar, CirclesAtFiftyWithoutRollingOrSpinning) {
  Track t(GetParam());
  t.settle();
  t.reach(50 * kKmh);
  float startHeading = headingDegrees(t.car());
  float worstUp = 1, worstSlip = 0;
  for (int i = 0; i < 180; ++i) {
    // Holds about 50 km/h on the circle.
    t.inputs({.throttle = t.speed() < 50 * kKmh ? 1.0f : 0.0f, .steer = 1});
    t.step();
    worstUp = std::min(worstUp, uprightness(t.car()));
    Vec3 v = t.car().body().velocity();
    // At a crawl the direction of travel means little, so slip is not measured there.
    if (v.length() > 2) {
      // Rounding can push the dot product just past 1, where acos gives no number.
      float slip = std::acos(clamp(dot(v.normalized(), t.car().forward()), -1, 1)) * kRadToDeg;
      worstSlip = std::max(worstSlip, slip);
    }
  }
  EXPECT_GT(worstUp, std::cos(45 * kDegToRad)) << "rolled over";
  EXPECT_LT(worstSlip, 30) << "spun out";
  // Adding 360 before the remainder keeps the turn positive across the wrap: from 170 to -170 is
  // -340 + 360 = 20 degrees.
  float turned = std::fmod(headingDegrees(t.car()) - startHeading + 360, 360);
  EXPECT_GT(turned, 45) << "turned right";
  EXPECT_LT(t.car().position().y, 1.5f);
}

TEST_P(EveryCar, StandsStillWithNoInput) {
  Track t(GetParam());
  t.settle();
  Vec3 at = t.car().position();
  t.step(600);
  EXPECT_LT(distance(t.car().position(), at), 0.01f);
}

TEST_P(EveryCar, SettlesWithinASecondOfADrop) {
  Track t(GetParam());
  t.settle();
  Vec3 rest = t.car().position();
  t.car().setPosition(rest + Vec3{0, 0.5f, 0});
  t.car().body().setVelocity({});
  // A free fall of half a metre takes about 0.32 s, which leaves the springs some 0.68 s to calm
  // down. The two seconds after that are measured for bounce.
  t.step(60);
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 120; ++i) {
    t.step();
    low = std::min(low, t.car().position().y);
    high = std::max(high, t.car().position().y);
  }
  EXPECT_LT(high - low, 0.01f) << "still bouncing a second after landing";
  EXPECT_NEAR(high, rest.y, 0.02f);
}

TEST_P(EveryCar, StopsAtAWallAtTopSpeed) {
  Track t(GetParam());
  t.settle();
  t.reach(1000);  // as fast as it goes in a minute
  ASSERT_GT(t.speed(), 100 * kKmh);
  // A wall 0.3 m thick, a little more than one step of travel ahead of the car's nose.
  float wallZ = t.car().position().z + 4;
  SceneObject wall = engine::Engine::current().world().findAny("Wall");
  // Put up once the car is at speed, so it has no chance to slow down first. Above 100 km/h a step
  // covers over 0.46 m, more than the wall's thickness, so a car checked just at its step ends
  // could skip through.
  wall.setPosition({t.car().position().x, 1, wallZ});
  wall.setActive(true);
  float furthest = -1e9f;
  for (int i = 0; i < 240; ++i) {
    t.step();
    // Tracked through the whole run, since a car that broke through or bounced back would not show
    // it in its last position.
    furthest = std::max(furthest, t.car().position().z);
  }
  EXPECT_LT(furthest, wallZ) << "passed through the wall";
  EXPECT_LT(t.speed(), 3);
}

TEST_P(EveryCar, BacksAtMostThirtyKmh) {
  Track t(GetParam());
  t.settle();
  // Braking from a standstill selects reverse, where the speed is negative. The lowest value must
  // lie between -8.33 and -2.78 m/s.
  t.inputs({.brake = 1});
  float slowest = 0;
  for (int i = 0; i < 60 * 15; ++i) {
    t.step();
    slowest = std::min(slowest, t.speed());
  }
  EXPECT_LT(slowest, -10 * kKmh) << "backs at all";
  EXPECT_GE(slowest, -30 * kKmh);
}

// The end is left out: cars 1 to 6.
INSTANTIATE_TEST_SUITE_P(Cars, EveryCar, testing::Range(1, 7));

TEST(DrivingTest, TopSpeedsDifferPerCar) {
  std::vector<float> tops;
  for (int car = 1; car <= 6; ++car) {
    Track t(car);
    t.reach(1000);
    tops.push_back(t.speed());
  }
  // The order counts: each car must beat the one before it by more than 2 km/h.
  for (std::size_t i = 1; i < tops.size(); ++i) EXPECT_GT(tops[i], tops[i - 1] + 2 * kKmh);
}

// Half lock after 0.1 s means full lock after about 0.2 s, or 12 frames. The 14 frames in total,
// and again on the way back, leave a small margin.
TEST(DrivingTest, KeyboardSteeringRampsInAndBack) {
  Track t(1);
  t.settle();
  t.inputs({.steer = 1});
  t.step(6);  // 0.1 s
  EXPECT_NEAR(t.vehicle().steering(), 0.5f, 0.1f);
  t.step(8);
  EXPECT_FLOAT_EQ(t.vehicle().steering(), 1);
  t.inputs({});
  t.step(14);
  EXPECT_FLOAT_EQ(t.vehicle().steering(), 0);
}

// The player's feel: how far an input turns the wheels, how fast they come back, and the tilt's
// sensitivity past its dead zone.
TEST(DrivingTest, TheFeelOptionsShapeTheSteering) {
  struct Case {
    const char* what;
    const char* key;
    int stored;
    const char* input;  // held for a second, then let go
    float value;
    float held;      // the wheels' steering after the second
    float released;  // 0.1 s after letting go
  };
  const Case cases[] = {
      {"defaults", "optionsSteering", 100, "steer", 1, 1, 0.5f},
      {"half the sensitivity", "optionsSteering", 50, "steer", 1, 0.5f, 0},
      {"half the return speed", "optionsSteerReturn", 50, "steer", 1, 1, 0.75f},
      {"a tilt inside the dead zone", "optionsTiltDeadZone", 30, "tilt", 0.25f, 0, 0},
      {"a tilt past the dead zone", "optionsTiltDeadZone", 20, "tilt", 0.6f, 0.5f, 0},
      {"a doubled tilt", "optionsTiltSensitivity", 200, "tilt", 0.4f, 0.8f, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Track t(1);
    VehicleSettings::setMobileController(MobileController::Gyro);
    settings().setInt(c.key, c.stored);
    t.settle();
    Input::set(c.input, c.value);
    t.step(60);
    EXPECT_NEAR(t.vehicle().steering(), c.held, 0.02f);
    Input::set(c.input, 0);
    t.step(6);
    EXPECT_NEAR(t.vehicle().steering(), c.released, 0.1f);
  }
  VehicleSettings::setMobileController(MobileController::TouchScreen);
}

// A crash shakes the driver's controller, at a strength that grows with the blow, unless the
// player switched the rumble off; a driver who is out of the car feels nothing.
TEST(DrivingTest, ACrashRumblesTheControllerWhenTheOptionIsOn) {
  struct Case {
    const char* what;
    int option;
    bool driverAboard;
    bool rumbles;
  };
  const Case cases[] = {
      {"rumble on", 1, true, true},
      {"rumble off", 0, true, false},
      {"the driver out", 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Track t(1);
    settings().setInt("optionsRumble", c.option);
    t.settle();
    t.reach(60 * kKmh);
    t.controller().canControl = c.driverAboard;
    SceneObject wall = engine::Engine::current().world().findAny("Wall");
    wall.setPosition({t.car().position().x, 1, t.car().position().z + 4});
    wall.setActive(true);
    engine::VirtualInput& input = engine::Engine::current().input();
    int before = input.rumbles();
    t.step(60);
    EXPECT_EQ(input.rumbles() > before, c.rumbles);
    if (auto shake = input.takeRumble()) {
      EXPECT_GT(shake->strength, 0.2f);
      EXPECT_FLOAT_EQ(shake->seconds, 0.3f);
    }
  }
}

// Both switches must be on for the throttle to move the car; the last two cases turn off one at a
// time.
TEST(DrivingTest, IgnoresThePlayerWithControlSwitchedOff) {
  struct Case {
    const char* what;
    bool motorbikeControl;
    bool canControl;
    bool moves;
  };
  const Case cases[] = {
      {"driven", true, true, true},
      {"control switched off", false, true, false},
      {"driver out", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Track t(2);
    t.settle();
    t.car().script<vehicle::MotorbikeControl>()->activeControl = c.motorbikeControl;
    t.controller().canControl = c.canControl;
    t.inputs({.throttle = 1});
    t.step(120);
    EXPECT_EQ(t.speed() > 3, c.moves);
  }
}

TEST(DrivingTest, DamageOnlyWhileSwitchedOn) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on ? "damage on" : "damage off");
    Track t(3);
    SceneObject wall = engine::Engine::current().world().findAny("Wall");
    wall.setActive(true);
    t.settle();
    if (on)
      t.controller().DamageKullan();
    else
      t.controller().DamageKullanNO();
    t.reach(25);
    // The throttle is still down, so a fall below 5 m/s marks the crash. Health, engine power and
    // smoke must then agree with the switch.
    t.runUntil(10, [&] { return t.speed() < 5; });
    t.inputs({});
    EXPECT_EQ(t.controller().health < vehicle::VehicleController::kFullHealth, on);
    EXPECT_EQ(t.vehicle().power() < 1, on);
    EXPECT_EQ(t.car().findChild("Smoke").particles().isPlaying(), on);
  }
}

}  // namespace
}  // namespace dv

namespace dv {
namespace {

// Where numbers still mean something: finite, within the fixture, slower than any car goes.
bool finiteAndNear(SceneObject o) {
  Vec3 p = o.position();
  Vec3 v = o.body().velocity();
  auto size = [](Vec3 a) { return std::abs(a.x) + std::abs(a.y) + std::abs(a.z); };
  return std::isfinite(size(p)) && size(p) < 5000 && std::isfinite(size(v)) && size(v) < 200;
}

void setMass(SceneObject o, float mass) {
  o.setActive(false);
  engine::Engine::current()
      .world()
      .component<engine::BodyComponent>(o, engine::ComponentKind::Body)
      ->mass = mass;
  o.setActive(true);
}

// The lightest body content may have: each police car and a prop of that mass, thrown at a wall
// and at each other for a minute, stay where numbers are.
TEST(DrivingTest, TheLightestAcceptedBodiesSurviveAMinuteOfCrashes) {
  for (int car = 1; car <= 6; ++car) {
    SCOPED_TRACE("PoliceCar" + std::to_string(car));
    Track t(car);
    engine::World& world = engine::Engine::current().world();
    SceneObject prop = world.findAny("Prop");
    SceneObject wall = world.findAny("Wall");
    wall.setPosition({0, 1, 40});
    wall.setActive(true);
    setMass(t.car(), engine::BodyComponent::kLeastMass);
    setMass(prop, engine::BodyComponent::kLeastMass);
    int firstWild = -1;
    for (int i = 0; i < 60 * 60 && firstWild < 0; ++i) {
      if (i % 300 == 0) {  // into the wall at 108 km/h
        t.car().setPosition({0, 0.45f, 30});
        t.car().body().setVelocity({0, 0, 30});
      }
      if (i % 120 == 60) {  // the prop into the car's back
        prop.setPosition(t.car().position() + Vec3{(i / 120) % 3 - 1.0f, 0.5f, -4});
        prop.body().setVelocity({0, 0, 25});
      }
      t.inputs({.throttle = 1, .steer = (i / 60) % 2 ? 0.3f : -0.3f});
      t.step();
      if (!finiteAndNear(t.car()) || !finiteAndNear(prop)) firstWild = i;
    }
    EXPECT_EQ(firstWild, -1) << "out of all numbers at frame " << firstWild;
  }
}

}  // namespace
}  // namespace dv
