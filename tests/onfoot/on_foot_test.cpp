// The officer on foot: his orbit camera, walking and jumping, boarding zones, root motion, and
// getting out of the car and back in.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../vehicle/city_fixture.h"
#include "onfoot/araba_bin_trigger.h"
#include "onfoot/joystick.h"
#include "onfoot/on_foot_switch.h"
#include "onfoot/third_person_input.h"
#include "onfoot/walking_character.h"
#include "platform/settings_store.h"
#include "vehicle/vehicle_camera.h"
#include "vehicle/vehicle_controller.h"

namespace dv {
namespace {

using testing::City;

const std::string kSwitch = "DrivingControls";

// Out of the car, standing, with his camera.
void getOut(City& c) {
  // The frames after the press let him settle: the walking tests expect him grounded and in his
  // idle clip as soon as this returns.
  c.frames(30);
  c.press("DrivingControls/Driving/GetOut");
  c.frames(30);
}

// The camera's place is the offset {0, 3.5, 5.1} turned about the up axis by CameraAngle and added
// to his position. At 180 degrees that gives z = -5.1, behind an officer who faces +z. It looks at
// a point 2 m above his position.
TEST(OrbitCameraTest, BehindHimWithoutStickAndCirclingWithIt) {
  City c;
  getOut(c);
  SceneObject officer = c.any("Officer");
  SceneObject cam = c.any("Main Camera");
  auto& input = c.script<onfoot::ThirdPersonInput>("Officer");
  EXPECT_FLOAT_EQ(input.CameraAngle, 180);
  Vec3 at = officer.position();
  EXPECT_TRUE(approxEqual(cam.position(), at + Vec3{0, 3.5f, -5.1f}, 1e-3f));
  Vec3 look = (at + Vec3{0, 2, 0} - cam.position()).normalized();
  EXPECT_TRUE(approxEqual(cam.forward(), look, 1e-3f));
  Input::set("lookY", 1);  // the camera stick's vertical has no effect
  c.frames(30);
  Input::set("lookY", 0);
  EXPECT_FLOAT_EQ(input.CameraAngle, 180);
  // Full right on the camera stick: 2 degrees a frame, 120 a second at 60 frames.
  Input::set("lookX", 1);
  c.frames(60);
  Input::set("lookX", 0);
  EXPECT_FLOAT_EQ(input.CameraAngle, 300);
  at = officer.position();
  // 180 plus 60 frames of 2 degrees is 300, which puts the camera about 4.4 m to his side and 2.6
  // m forward in z, at the same height.
  Vec3 offset = Quat::axisAngle(Vec3::up(), 300) * Vec3{0, 3.5f, 5.1f};
  EXPECT_TRUE(approxEqual(cam.position(), at + offset, 1e-3f));
}

// The player's camera speed replaces the rule's 2 degrees a frame once chosen, also mid-walk.
TEST(OrbitCameraTest, ThePlayersCameraSpeedTurnsTheOrbit) {
  City c;
  getOut(c);
  auto& input = c.script<onfoot::ThirdPersonInput>("Officer");
  // The setting counts tenths of a degree a frame: 35 gives 3.5, and ten frames turn the orbit
  // from 180 to 215. It is stored once he is already out, so the running script has to pick it up.
  settings().setInt("optionsCameraSpeed", 35);
  Input::set("lookX", 1);
  c.frames(10);
  Input::set("lookX", 0);
  EXPECT_FLOAT_EQ(input.CameraAngleSpeed, 3.5f);
  EXPECT_NEAR(input.CameraAngle, 215, 1e-3f);
}

TEST(WalkingTest, WalksAlongTheCameraViewAndTurnsToIt) {
  City c;
  getOut(c);
  SceneObject officer = c.any("Officer");
  auto& walker = c.script<onfoot::WalkingCharacter>("Officer");
  EXPECT_TRUE(walker.grounded);
  EXPECT_EQ(walker.animator.currentClip(), "Idle");
  Vec3 from = officer.position();
  Input::set("stickY", 1);  // forward on the stick: along the camera's view, here +z
  c.seconds(1);
  // The clip is read while the stick is still held. Clearing the stick runs no frame, so the
  // distance measured next is that of exactly one second's walk, about moveSpeed metres; the
  // tolerance leaves room for getting under way.
  EXPECT_EQ(walker.animator.currentClip(), "Walk");
  Input::set("stickY", 0);
  Vec3 moved = officer.position() - from;
  EXPECT_NEAR(moved.z, walker.moveSpeed, 0.5f);
  EXPECT_NEAR(moved.x, 0, 0.2f);
  EXPECT_GT(officer.forward().z, 0.95f) << "turned towards his walk";
  EXPECT_GT(officer.up().y, 0.999f) << "upright";
  Input::set("stickX", 1);  // right on the stick: the camera's right, here +x
  c.seconds(1);
  Input::set("stickX", 0);
  EXPECT_GT(officer.position().x - from.x, 3);
  // With the stick centred he needs a moment to come to rest before the idle clip is back.
  c.seconds(0.5f);
  EXPECT_EQ(walker.animator.currentClip(), "Idle");
}

TEST(WalkingTest, JumpsOnlyFromTheGroundAndAgainWhileHeld) {
  City c;
  getOut(c);
  SceneObject officer = c.any("Officer");
  auto& walker = c.script<onfoot::WalkingCharacter>("Officer");
  float ground = officer.position().y;
  c.hold("DrivingControls/OnFoot/Jump");
  // A take-off is a frame in which he leaves the ground after being on it in the frame before, so
  // a long flight counts once. The button stays held for all 180 frames, three seconds, which must
  // give at least two.
  int takeOffs = 0;
  bool wasGrounded = true;
  float highest = ground;
  for (int i = 0; i < 180; ++i) {
    c.frames(1);
    highest = std::max(highest, officer.position().y);
    if (wasGrounded && !walker.grounded) ++takeOffs;
    wasGrounded = walker.grounded;
    if (!walker.grounded) {
      EXPECT_EQ(walker.animator.currentClip(), "Jump");
    }
  }
  c.release("DrivingControls/OnFoot/Jump");
  EXPECT_GE(takeOffs, 2) << "jumps again each time he lands";
  // A second push in mid-air would carry him above the height of a single jump, so the upper bound
  // is what catches it; the lower one makes sure that he really jumps.
  EXPECT_LT(highest - ground, 1.6f) << "no jumping from the air";
  EXPECT_GT(highest - ground, 0.8f);
}

TEST(BoardingTest, OnlyTheOfficerShowsTheGetInButton) {
  struct Case {
    const char* tag;
    bool shows;
  };
  // The tag must match exactly, capital letter included.
  const Case cases[] = {{"Oyuncu", true}, {"Player", false}, {"oyuncu", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.tag);
    City c;
    c.frames(1);
    SceneObject button = c.any("DrivingControls/OnFoot/GetIn");
    SceneObject visitor = engine::Engine::current().world().create("Visitor");
    engine::Engine::current().world().record(visitor)->tag = k.tag;
    auto& zone = c.script<onfoot::ArabaBinTrigger>(City::carPath(1) + "/BinZone");
    auto& zone2 = c.script<onfoot::ArabayaBin>(City::carPath(1) + "/BinZone");
    // The zone's callbacks are called directly, so the visitor needs neither a body nor a place
    // inside the zone.
    zone.onZoneStay(visitor);
    EXPECT_EQ(button.activeSelf(), k.shows);
    // Hidden again so that the second script on the same zone has to show the button itself.
    button.setActive(false);
    zone2.onZoneStay(visitor);
    EXPECT_EQ(button.activeSelf(), k.shows);
    // Forced on for every visitor: leaving must hide it for the officer and leave it alone for
    // others, hence the negated expectation.
    button.setActive(true);
    zone.onZoneExit(visitor);
    EXPECT_EQ(button.activeSelf(), !k.shows);
  }
}

TEST(BoardingTest, GetOutWalkToTheCarAndGetIn) {
  City c;
  c.frames(30);
  SceneObject car = c.any(City::carPath(1));
  SceneObject officer = c.any("Officer");
  SceneObject getIn = c.any("DrivingControls/OnFoot/GetIn");
  auto& sw = c.script<onfoot::OnFootSwitch>(kSwitch);
  c.press("DrivingControls/Driving/CameraButton");  // the second view, left on getting out
  c.press("DrivingControls/Driving/GetOut");
  EXPECT_TRUE(sw.onFoot);
  EXPECT_TRUE(officer.activeSelf());
  EXPECT_TRUE(approxEqual(officer.position(), car.findChild("InecegiYer").position()));
  EXPECT_FALSE(c.any("DrivingControls/Driving").activeSelf());
  EXPECT_TRUE(c.any("DrivingControls/OnFoot").activeSelf());
  // Only the driving camera's script goes off. The camera itself stays on, because the officer's
  // orbit moves the same Main Camera.
  EXPECT_FALSE(c.script<vehicle::VehicleCamera>("Main Camera").enabled());
  EXPECT_TRUE(c.any("Main Camera").camera().enabled());
  EXPECT_FALSE(car.findChild("Cameras/Camera2").activeSelf());
  EXPECT_FALSE(car.script<vehicle::VehicleController>()->canControl);
  c.frames(5);
  EXPECT_TRUE(getIn.activeSelf()) << "he stands in the boarding zone";
  // Walk away from the car (to the camera's left): the button goes; back: it comes.
  Input::set("stickX", -1);
  c.seconds(1.5f);
  Input::set("stickX", 0);
  c.frames(5);
  EXPECT_FALSE(getIn.activeSelf());
  Input::set("stickX", 1);
  // Shorter than the walk away: he only has to be inside the zone again, not back on the spot
  // where he got out.
  c.seconds(1.3f);
  Input::set("stickX", 0);
  c.frames(5);
  ASSERT_TRUE(getIn.activeSelf());
  c.press("DrivingControls/OnFoot/GetIn");
  EXPECT_FALSE(sw.onFoot);
  EXPECT_FALSE(officer.activeSelf());
  EXPECT_FALSE(getIn.activeSelf());
  EXPECT_TRUE(c.any("DrivingControls/Driving").activeSelf());
  EXPECT_TRUE(c.script<vehicle::VehicleCamera>("Main Camera").enabled());
  EXPECT_TRUE(car.script<vehicle::VehicleController>()->canControl);
  EXPECT_TRUE(c.any("DrivingControls/Fade").animation().isPlaying());
}

// The get-in button's fade belongs to the run, not to one car's boarding zone.
TEST(BoardingTest, GettingInFadesTheScreenWhicheverCarIsDriven) {
  for (int whichCar = 0; whichCar < 6; ++whichCar) {
    SCOPED_TRACE(whichCar);
    City c({.whichCar = whichCar});
    AnimationPlayer fade = c.any("DrivingControls/Fade").animation();
    getOut(c);
    c.seconds(1.5f);  // the fade of getting out is over
    // Without this, a fade still running from getting out would satisfy the check after the button
    // press.
    ASSERT_FALSE(fade.isPlaying());
    // He has not walked, so each car's exit point must lie within its own boarding zone.
    ASSERT_TRUE(c.any("DrivingControls/OnFoot/GetIn").activeSelf());
    c.press("DrivingControls/OnFoot/GetIn");
    EXPECT_TRUE(fade.isPlaying());
    EXPECT_FALSE(c.any("Officer").activeSelf());
  }
}

TEST(JoystickTest, DeflectionStaysInTheUnitCircle) {
  struct Case {
    Vec2 in, out;
  };
  // {3, 4} has length 5 and is scaled to {0.6, 0.8}, keeping its direction. Input already inside
  // the circle is not stretched to the rim, and zero stays zero rather than being divided by its
  // own length.
  const Case cases[] = {
      {{0.5f, 0.25f}, {0.5f, 0.25f}}, {{3, 4}, {0.6f, 0.8f}}, {{-2, 0}, {-1, 0}}, {{0, 0}, {0, 0}}};
  for (const Case& k : cases) {
    Vec2 v = onfoot::clampToUnit(k.in);
    EXPECT_NEAR(v.x, k.out.x, 1e-5f);
    EXPECT_NEAR(v.y, k.out.y, 1e-5f);
  }
}

TEST(JoystickTest, FingerDragDeflectsAndReleaseCentres) {
  City c;
  getOut(c);
  SceneObject stick = c.any("DrivingControls/OnFoot/LeftJoystick");
  auto& j = *stick.script<onfoot::Joystick>();
  UiRect r = stick.rect();
  Vec2 centre = r.screenMin() + r.screenSize() * 0.5f;
  // The stick's reach is in reference pixels but the pointer moves in screen pixels, so each drag
  // is multiplied by this to hold at any screen size.
  float scale = r.screenSize().x / r.size().x;  // screen pixels per reference pixel
  auto& ui = c.engine().ui();
  c.engine().dispatch([&] { ui.pointerDown(centre, 7); });
  c.engine().dispatch([&] { ui.pointerMove(centre + Vec2{80 * scale, 0}, 7); });
  // Coming back from 80 to 40 shows that the deflection follows the finger's present offset: 40 /
  // 160 = 0.25, where adding up the moves would give 0.75.
  c.engine().dispatch([&] { ui.pointerMove(centre + Vec2{40 * scale, 0}, 7); });
  EXPECT_NEAR(j.Horizontal(), 0.25f, 0.02f);  // 40 of its 160 pixels of reach
  EXPECT_NEAR(j.Vertical(), 0, 0.02f);
  // Screen y grows downwards, so -300 is a push up and Vertical is positive. The offset is about
  // 301.5 long, which leaves 30 / 301.5 = 0.0995 and 300 / 301.5 = 0.995 on the rim.
  c.engine().dispatch([&] { ui.pointerMove(centre + Vec2{30 * scale, -300 * scale}, 7); });
  EXPECT_NEAR(j.Horizontal(), 0.0995f, 0.01f);  // beyond its reach: on the rim
  EXPECT_NEAR(j.Vertical(), 0.995f, 0.01f);
  EXPECT_LE(std::hypot(j.Horizontal(), j.Vertical()), 1.0001f);
  c.engine().dispatch([&] { ui.pointerUp(centre, 7); });
  EXPECT_EQ(j.Horizontal(), 0);
  EXPECT_EQ(j.Vertical(), 0);
}

TEST(RootMotionTest, OffWhileAStateWithTheScriptPlays) {
  City c;
  getOut(c);
  AnimationPlayer anim = c.any("Officer").animation();
  EXPECT_FALSE(anim.rootMotion());
  // No frame runs between these calls, so rootMotion has to follow the playing state at once: on
  // with nothing playing, off again as Walk starts.
  anim.stop();
  EXPECT_TRUE(anim.rootMotion());
  anim.play("Walk");
  EXPECT_FALSE(anim.rootMotion());
}

}  // namespace
}  // namespace dv

namespace dv {
namespace {

TEST(BoardingTest, TeleportKeepsTheOfficersFacing) {
  testing::City c;
  c.frames(1);
  SceneObject officer = c.any("Officer");
  officer.setRotation(Quat::axisAngle(Vec3::up(), 70));
  auto& zone = c.script<onfoot::ArabaBinTrigger>(testing::City::carPath(1) + "/BinZone");
  // Called directly and checked before another frame, so nothing but the teleport can have moved
  // or turned him. It takes the position of yer and leaves the 70 degrees as they were.
  zone.OyuncuTeleport();
  EXPECT_TRUE(approxEqual(officer.position(), zone.yer.position()));
  EXPECT_TRUE(approxEqual(officer.rotation(), Quat::axisAngle(Vec3::up(), 70)));
}

}  // namespace
}  // namespace dv
