// The cockpit and the views: speedometer needles, the view switch, the first-play control
// choice, the driving camera's followed car, and the wheel models placed at creation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "city_fixture.h"
#include "platform/runtime.h"
#include "platform/vehicle.h"
#include "vehicle/gosterge.h"
#include "vehicle/gosterge_obje.h"
#include "vehicle/kontrol_sec1.h"
#include "vehicle/speed_readout.h"
#include "vehicle/steering_wheel_turn.h"
#include "vehicle/vehicle_camera.h"
#include "vehicle/velmar_camera.h"

namespace dv {
namespace {

using testing::City;
using vehicle::SpeedReadout;

// Checks what the player sees from the driving seat by building a small city, acting on it and
// reading the scene back. A test usually runs a frame first so the scripts have begun, then sets
// virtual inputs, presses buttons or moves bodies. The stored car and control choice are written
// before the city's scene loads, because scripts read them as they start. Inputs and the chosen
// controller are static, so tests that change them put them back. The garage tests load a second
// scene over the city.
const std::string kNeedle1 = "DrivingControls/Driving/Speedometer/Needle1";
const std::string kNeedle2 = "DrivingControls/Driving/Speedometer/Needle2";

// The angle runs in a straight line from 227.8 to -313 degrees over the dial's range. At 100 the
// first dial, which ends at 200, is halfway: 227.8 - 540.8 / 2 = -42.6. The second ends at 600:
// 227.8 - 540.8 / 6 = 137.67. At 250 the first needle is held at its end stop, while the second
// goes on to 2.47.
TEST(SpeedometerTest, NeedleAnglesAtZeroHundredAndTwoHundredFifty) {
  struct Case {
    float speed;          // metres per second
    float first, second;  // degrees
  };
  const Case cases[] = {{0, 227.8f, 227.8f}, {100, -42.6f, 137.67f}, {250, -313.0f, 2.47f}};
  City c;
  c.frames(1);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.speed);
    vehicle::Gosterge::ShowSpeed(k.speed, 0, vehicle::GostergeObje::kFirstRange);
    vehicle::Gosterge2::ShowSpeed(k.speed, 0, vehicle::GostergeObje::kSecondRange);
    EXPECT_TRUE(approxEqual(c.any(kNeedle1).rotation(), Quat::euler({k.first, 270, 270})));
    EXPECT_TRUE(approxEqual(c.any(kNeedle2).rotation(), Quat::euler({k.second, 270, 270})));
    EXPECT_NEAR(vehicle::needleAngle(k.speed, 0, 600, 227.8f, -313.0f), k.second, 0.01f);
  }
}

TEST(SpeedometerTest, TheCarDrivesTheNeedles) {
  City c;
  c.frames(30);
  EXPECT_TRUE(approxEqual(c.any(kNeedle1).rotation(), Quat::euler({227.8f, 270, 270}), 1e-3f));
  Input::set("throttle", 1);
  c.seconds(3);
  // No frame runs between this and reading the speed, so the velocity is the one the needle last
  // showed.
  Input::set("throttle", 0);
  float speed = c.any(City::carPath(1)).body().velocity().length();
  // The expected angle comes from the measured speed, so the test does not depend on how hard the
  // car pulls. At 20 m/s it would be 227.8 - 54.08 = 173.72 degrees. The check for more than 5 m/s
  // makes sure the needle has clearly left its rest.
  float angle = vehicle::needleAngle(speed, 0, 200, 227.8f, -313.0f);
  EXPECT_GT(speed, 5);
  EXPECT_TRUE(approxEqual(c.any(kNeedle1).rotation(), Quat::euler({angle, 270, 270}), 1e-3f));
  EXPECT_TRUE(c.script<vehicle::GostergeObje>(City::carPath(1)).enabled());
}

// Each number of the dial stands where the first needle points at that speed (in metres per
// second, as the needle reads it), and the readout beside the dial shows the car's speed in km/h.
TEST(SpeedometerTest, TheDialsNumbersStandWhereTheNeedlePoints) {
  City c;
  c.frames(1);
  auto& ui = c.engine().ui();
  Vec2 centre = ui.centreOf(c.any("DrivingControls/Driving/Speedometer"));
  for (int speed = 0; speed <= 100; speed += 20) {
    SCOPED_TRACE(speed);
    vehicle::Gosterge::ShowSpeed(static_cast<float>(speed), 0, vehicle::GostergeObje::kFirstRange);
    Vec3 axis = c.any(kNeedle1).rotation() * Vec3::right();  // the needle's length, world x y
    Vec2 mark =
        ui.centreOf(c.any("DrivingControls/Driving/Speedometer/Mark" + std::to_string(speed))) -
        centre;
    float needle = std::atan2(-axis.y, axis.x), number = std::atan2(mark.y, mark.x);
    float off = std::remainder(needle - number, 2 * kPi);
    EXPECT_NEAR(off, 0, 0.02f);  // radians
    EXPECT_EQ(
        c.any("DrivingControls/Driving/Speedometer/Mark" + std::to_string(speed)).text().text(),
        std::to_string(speed));
  }
}

TEST(SpeedometerTest, TheReadoutShowsKilometresAnHour) {
  City c;
  const std::string readout = "DrivingControls/Driving/Speedometer/Readout/Kmh";
  auto shows = [&] {
    float speed = c.any(City::carPath(1)).body().velocity().length();
    return std::to_string(std::lround(speed * SpeedReadout::kKmhPerMetrePerSecond)) + " km/h";
  };
  c.frames(30);  // the car settles on its wheels
  EXPECT_EQ(c.any(readout).text().text(), shows());
  Input::set("throttle", 1);
  c.seconds(3);
  Input::set("throttle", 0);
  EXPECT_EQ(c.any(readout).text().text(), shows());
  EXPECT_GT(std::stoi(c.any(readout).text().text()), 36);  // 10 metres a second and more
}

// The keys named on the pedals and arrows press them as a finger would: the brake key lights the
// brake lamps, an arrow key plays the cockpit wheel's clip.
TEST(DrivingKeysTest, KeysPressThePedalsAndArrows) {
  City c;
  c.frames(1);
  struct Case {
    const char* key;
    const char* input;
    float value;
    const char* lit;   // a lamp on only while the key is down
    const char* clip;  // the wheel's clip once the key is down
  };
  const Case cases[] = {{"W", "throttle", 1, nullptr, nullptr},
                        {"S", "brake", 1, "Cars/test/PoliceCar1/Lights/SolFren", nullptr},
                        {"Space", "handbrake", 1, nullptr, nullptr},
                        {"A", "steer", -1, nullptr, "DireksiyonSol"},
                        {"D", "steer", 1, nullptr, "DireksiyonSag"}};
  AnimationPlayer wheel = c.any("Cars/test/PoliceCar1/Interior/Direksiyon").animation();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.key);
    c.engine().dispatch([&] { c.engine().ui().keyDown(k.key); });
    EXPECT_EQ(Input::value(k.input), k.value);
    if (k.lit) {
      EXPECT_TRUE(c.any(k.lit).activeSelf());
    }
    if (k.clip) {
      EXPECT_EQ(wheel.currentClip(), k.clip);
    }
    c.engine().dispatch([&] { c.engine().ui().keyUp(k.key); });
    EXPECT_EQ(Input::value(k.input), 0);
    if (k.lit) {
      EXPECT_FALSE(c.any(k.lit).activeSelf());
    }
  }
}

// The stored car counts from zero and the object names from one, so 2 means PoliceCar3, whose own
// Camera2 must be picked.
TEST(ViewTest, CameraButtonAlternatesTheViews) {
  City c({.whichCar = 2});
  c.frames(1);
  auto& v = c.script<vehicle::VelmarCamera>("DrivingControls");
  EXPECT_EQ(v.Camera2.path(), "Cars/test/PoliceCar3/Cameras/Camera2");
  struct Step {
    int sayi;
    bool mainEnabled, secondActive;
  };
  // No frame runs after a press, so the switch has to take effect inside the click. The main view
  // is turned off by its camera component, the second by its whole object.
  for (Step s : {Step{1, false, true}, Step{0, true, false}, Step{1, false, true}}) {
    c.press("DrivingControls/Driving/CameraButton");
    EXPECT_EQ(v.sayi, s.sayi);
    EXPECT_EQ(c.any("Main Camera").camera().enabled(), s.mainEnabled);
    EXPECT_EQ(v.Camera2.activeSelf(), s.secondActive);
    EXPECT_TRUE(v.click.isPlaying());
  }
}

TEST(ViewTest, SteeringButtonsTurnTheCockpitWheel) {
  City c;
  c.frames(1);
  SceneObject wheelObject = c.any("Cars/test/PoliceCar1/Interior/Direksiyon");
  AnimationPlayer wheel = wheelObject.animation();
  auto& turn = *wheelObject.script<vehicle::SteeringWheelTurn>();
  // Taken before any press, as the later angles are measured from this pose.
  Quat rest = wheelObject.localRotation();
  const std::string arrows = "DrivingControls/Driving/Arrows/";
  struct Step {
    bool hold;
    const char* arrow;
    const char* clip;
    float angle;  // degrees the wheel stands at once the clip has run
  };
  const Step steps[] = {{true, "Left", "DireksiyonSol", -90},
                        {false, "Left", "DireksiyonSolTers", 0},
                        {true, "Right", "DireksiyonSag", 90},
                        {false, "Right", "DireksiyonSagTers", 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.clip);
    // Hold and release use the same finger, so a release must follow the hold on the same arrow.
    // The clip starts at once with the event, but the angle is reached after the frames below.
    s.hold ? c.hold(arrows + s.arrow) : c.release(arrows + s.arrow);
    EXPECT_EQ(wheel.currentClip(), s.clip);
    c.frames(20);  // a third of a second: the clip has run
    EXPECT_FLOAT_EQ(turn.angle, s.angle);
    // The turn is multiplied on the right of the rest pose, so it is about the wheel's own up
    // axis, however the wheel is tilted in the cabin.
    EXPECT_TRUE(approxEqual(wheelObject.localRotation(),
                            rest * Quat::axisAngle(Vec3::up(), s.angle), 1e-4f));
  }
}

// A missing or zero stored choice counts as a first play: time and sound stand at zero until a
// button is pressed. A stored 1 or 2 starts the game at once. Tilt stores 2 while wheel and arrows
// both store 1, so the controller type is checked as well as the number.
TEST(ControlChoiceTest, FirstPlayWaitsSecondPlayRuns) {
  struct Case {
    const char* what;
    std::optional<int> stored;
    const char* choose;  // the panel's button pressed, if any
    int storedAfter;
    MobileController type;
  };
  const Case cases[] = {
      {"first play, tilt", std::nullopt, "Tilt", 2, MobileController::Gyro},
      {"first play, wheel", std::nullopt, "Direksiyon", 1, MobileController::SteeringWheel},
      {"first play, arrows", 0, "Oklar", 1, MobileController::TouchScreen},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    City c({.kontrollerFirst = k.stored});
    c.frames(1);
    EXPECT_EQ(Time::scale(), 0);
    EXPECT_EQ(Audio::volume(), 0);
    EXPECT_TRUE(c.any("DrivingControls/KontrolPanel").activeSelf());
    EXPECT_FALSE(c.any("DrivingControls/SiyahEkran").activeSelf());
    // The clock, volume and panels are checked straight after the press, since time was stopped
    // and the click itself must start it again.
    c.press(std::string("DrivingControls/KontrolPanel/") + k.choose);
    EXPECT_EQ(settings().getInt("KontrollerFirst"), k.storedAfter);
    EXPECT_EQ(VehicleSettings::mobileController(), k.type);
    EXPECT_EQ(Time::scale(), 1);
    EXPECT_EQ(Audio::volume(), 1);
    EXPECT_FALSE(c.any("DrivingControls/KontrolPanel").activeSelf());
    EXPECT_TRUE(c.any("DrivingControls/SiyahEkran").activeSelf());
    // The arrows and the wheel are shown or hidden by the next frame, not by the press.
    c.frames(1);
    EXPECT_EQ(c.any("DrivingControls/Driving/Arrows").activeSelf(),
              k.type == MobileController::TouchScreen);
    EXPECT_EQ(c.any("DrivingControls/Driving/Wheel").activeSelf(),
              k.type == MobileController::SteeringWheel);
  }
  for (int stored : {1, 2}) {
    SCOPED_TRACE("second play");
    City c({.kontrollerFirst = stored});
    c.frames(1);
    EXPECT_EQ(Time::scale(), 1);
    EXPECT_EQ(Audio::volume(), 1);
    EXPECT_FALSE(c.any("DrivingControls/KontrolPanel").activeSelf());
    EXPECT_TRUE(c.any("DrivingControls/SiyahEkran").activeSelf());
  }
  // The controller is static and outlives the city, so later tests would otherwise inherit the
  // last choice made here.
  VehicleSettings::setMobileController(MobileController::TouchScreen);
}

// Stored numbers count from zero, so 2 follows PoliceCar3. For 9 the camera falls back to
// PoliceCar1.
TEST(DrivingCameraTest, FollowsTheStoredCar) {
  struct Case {
    int whichCar;
    const char* followed;
    float distance, height;  // metres
  };
  // The third car at the game's own distance and height, the others at their own.
  const Case cases[] = {{2, "Cars/test/PoliceCar3", 6.5f, 2.8f},
                        {3, "Cars/test/PoliceCar4", 6, 2.1f},
                        {4, "Cars/test/PoliceCar5", 7, 3},
                        {9, "Cars/test/PoliceCar1", 6, 2.3f}};  // beyond the nine: the scene's car
  for (const Case& k : cases) {
    SCOPED_TRACE(k.whichCar);
    City c({.whichCar = k.whichCar});
    // Needed for the fallback case, where the city switches on the car named by the stored number
    // and not the one followed.
    c.any(k.followed).setActive(true);
    c.frames(120);
    auto& cam = c.script<vehicle::VehicleCamera>("Main Camera");
    EXPECT_EQ(cam.oyuncu.path(), k.followed);
    EXPECT_EQ(cam.playerCar.object().path(), k.followed);
    EXPECT_FLOAT_EQ(cam.TPSDistance, k.distance);
    EXPECT_FLOAT_EQ(cam.TPSHeight, k.height);
    SceneObject car = c.any(k.followed);
    // The place is built from the car's own heading. For PoliceCar3 that is 6.5 m back and 2.8 m
    // up, which the camera must hold within 5 cm after two seconds.
    Vec3 behind = car.position() - car.forward() * k.distance + Vec3::up() * k.height;
    EXPECT_TRUE(approxEqual(c.any("Main Camera").position(), behind, 0.05f));
  }
}

// The camera's offset from the car is compared between neighbouring frames, so steady travel
// cancels out and what remains is jitter. At 30 m/s, a camera one step of 1/60 s out of time with
// its car would jump 0.5 m, twice the limit.
TEST(DrivingCameraTest, StaysBehindWithoutJitterAndOutOfBuildings) {
  City c;
  c.frames(60);
  SceneObject cam = c.any("Main Camera");
  SceneObject car = c.any(City::carPath(1));
  Input::set("throttle", 1);
  // Frames of uneven length: some hold no physics step, some two.
  const float lengths[] = {1 / 60.0f, 1 / 144.0f, 1 / 30.0f, 1 / 90.0f, 1 / 45.0f};
  float worstJump = 0;
  Vec3 lastOffset = cam.position() - car.position();
  for (int i = 0; i < 300; ++i) {
    c.engine().frame(lengths[i % 5]);
    Vec3 offset = cam.position() - car.position();
    worstJump = std::max(worstJump, (offset - lastOffset).length());
    lastOffset = offset;
    EXPECT_GT(dot(cam.position() - car.position(), car.forward()), 0 - 20.0f);
  }
  Input::set("throttle", 0);
  EXPECT_LT(worstJump, 0.25f) << "the camera's place behind the car jumps between frames";
  EXPECT_LT(dot(cam.position() - car.position(), car.forward()), 0) << "behind the car";
  // A building between the car and the camera's place pulls the camera in before it.
  car.body().setVelocity({});
  SceneObject wall = c.any("Block/Bina0");
  Vec3 back = car.position() - car.forward() * 4;
  // For a car facing along z, the building's centre ends 4 + 9.5 = 13.5 m behind it. The offset
  // follows the sign of the heading, so it holds for either direction along z.
  wall.setPosition({back.x, 6, back.z - 9.5f * car.forward().z});
  c.frames(30);
  RayHit hit;
  Vec3 look = car.position() + Vec3::up() * vehicle::VehicleCamera::kLookHeight;
  Vec3 toCam = cam.position() - look;
  // The ray is as long as the gap between look point and camera, so a building behind the camera
  // does not count.
  EXPECT_FALSE(PhysicsQuery::raycast(look, toCam, toCam.length(), hit, car))
      << "a building stands between the car and its camera";
}

// The building check is not cast every frame, yet no frame shows a building between the car and
// its camera: not while the car backs towards a wall, nor once it stands there.
TEST(DrivingCameraTest, NoFrameShowsABuildingBetweenTheCarAndItsCamera) {
  City c;
  c.frames(60);
  SceneObject cam = c.any("Main Camera");
  SceneObject car = c.any(City::carPath(1));
  SceneObject wall = c.any("Block/Bina0");
  Vec3 back = car.position() - car.forward() * 9;
  wall.setPosition({back.x, 6, back.z - 9.5f * car.forward().z});
  Input::set("brake", 1);  // backs the car towards the wall once it stands
  for (int i = 0; i < 240; ++i) {
    if (i == 150) Input::set("brake", 0);
    c.frames(1);
    Vec3 look = car.position() + Vec3::up() * vehicle::VehicleCamera::kLookHeight;
    Vec3 toCam = cam.position() - look;
    RayHit hit;
    ASSERT_FALSE(PhysicsQuery::raycast(look, toCam, toCam.length(), hit, car))
        << "frame " << i << ": a building stands between the car and its camera";
  }
}

// The car under test stays PoliceCar4; the stored number alone picks the rule. With 1 stored, a
// model copies its wheel's local position, otherwise its world position.
TEST(WheelPlacementTest, SecondCarByLocalPositionOthersByWorld) {
  for (int whichCar : {0, 1, 3}) {
    SCOPED_TRACE(whichCar);
    City c({.whichCar = 5});  // no car switched on yet
    settings().setInt("whichCar", whichCar);
    SceneObject car = c.any(City::carPath(4));
    // Raising the models' parent by half a metre makes the two rules give different results;
    // without it a mix-up could pass. This and the stored number must be set before the car is
    // switched on, because the wheels are placed then.
    c.any(City::carPath(4) + "/WheelModels").setLocalPosition({0, 0.5f, 0});
    car.setActive(true);  // creates its controller
    for (const char* w : {"FL", "FR", "RL", "RR"}) {
      SceneObject model = car.findChild(std::string("WheelModels/") + w);
      SceneObject wheel = car.findChild(std::string("Wheels/") + w);
      if (whichCar == 1)
        EXPECT_TRUE(approxEqual(model.localPosition(), wheel.localPosition()));
      else
        EXPECT_TRUE(approxEqual(model.position(), wheel.position()));
      EXPECT_TRUE(model.activeSelf());
    }
  }
}

}  // namespace
}  // namespace dv

namespace dv {
namespace {

TEST(SpeedometerTest, TheGarageCarMovesNoNeedle) {
  testing::City c;
  ASSERT_TRUE(c.engine().loadScene("Garage"));
  SceneObject needle = c.any("Dial/Needle1");
  Quat before = needle.rotation();
  // At 30 m/s a working needle on the 200 dial would swing 81 degrees, so a needle that moved
  // could not be missed.
  c.any("Car").body().setVelocity({0, 0, 30});
  c.frames(2);
  EXPECT_FALSE(c.script<vehicle::GostergeObje>("Car").enabled());
  EXPECT_TRUE(approxEqual(needle.rotation(), before));
}

TEST(CameraTurnTest, FacesItsTargetAndSlidesLeftUnlessPaused) {
  testing::City c;
  ASSERT_TRUE(c.engine().loadScene("Garage"));
  SceneObject turner = c.any("Turner");
  Vec3 target = c.any("Car").position();
  // With no time passing the slide has zero length, which lets the turn be checked alone from the
  // starting point.
  c.engine().frame(0);  // a frame of no time: it only turns
  EXPECT_TRUE(approxEqual(turner.position(), {0, 2, -6}));
  EXPECT_TRUE(approxEqual(turner.forward(), (target - turner.position()).normalized(), 1e-3f));
  c.frames(60);  // a second: 3.5 m along the circle's tangent, to its left
  // The object keeps turning to its target as it slides, so its path bends and x falls a little
  // short of the full 3.5 m. Each straight step along the tangent also leaves the circle slightly,
  // so the distance grows.
  EXPECT_LT(turner.position().x, -3);
  EXPECT_GT(distance(turner.position(), target), distance(Vec3{0, 2, -6}, target));
  EXPECT_TRUE(approxEqual(turner.forward(),
                          (c.any("Car").position() - turner.position()).normalized(), 0.05f));
}

}  // namespace
}  // namespace dv
