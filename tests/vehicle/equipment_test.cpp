// The police car's equipment: turn signals and hazard lights as one state machine, the sirens and
// the buzzer, the light bar's chase, the brake and reversing lamps, and the rig found by the
// stored car.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city_fixture.h"
#include "vehicle/arac_genel.h"
#include "vehicle/fren_system.h"

namespace dv {
namespace {

using testing::City;
using vehicle::AracGenel;

// Scene paths that calls join by plain concatenation. kControls names the object carrying the
// script and is looked up as it stands; the other two end in a slash so that a child's name can
// follow, as in kEquipment + "Siren1".
const std::string kControls = "DrivingControls";
const std::string kEquipment = "DrivingControls/Driving/Equipment/";
const std::string kCar = "Cars/test/PoliceCar1/";

// The values serve as indexes: name() looks them up in its array and the transition table uses
// them for its rows, so the order here, there and in the table must agree.
enum class Signal { Off, Left, Right, Hazard };

const char* name(Signal s) {
  const char* names[] = {"Off", "Left", "Right", "Hazard"};
  return names[static_cast<int>(s)];
}

// What a signal state shows: flags, ticking, lamps, tints.
struct Shown {
  // expected() and shown() fill these members by position. They are all bool, so a member moved
  // here but not in both lists still compiles and compares the wrong things.
  bool buton1Press, buton2Press, dortluPress;
  bool ticking, ticking2;
  bool left, right, hazard, dashLeft, dashRight;
  bool leftTint, rightTint, hazardTint;
  bool operator==(const Shown&) const = default;
};

// A press flag is false while its own signal is on and true otherwise, so Off has all three true
// and Left starts with false, true, true.
Shown expected(Signal s) {
  switch (s) {
    case Signal::Off:
      return {true,  true,  true,  false, false, false, false,
              false, false, false, false, false, false};
    case Signal::Left:
      return {false, true, true, true, false, true, false, false, true, false, true, false, false};
    // Right is the one state that ticks with the second sound; Left and Hazard both use the first.
    case Signal::Right:
      return {true, false, true, false, true, false, true, false, false, true, false, true, false};
    // Hazard shows its own lamp object and both dashboard arrows, while the separate left and
    // right lamps stay dark and only the hazard button is tinted.
    case Signal::Hazard:
      return {true, true, false, true, false, false, false, true, true, true, false, false, true};
  }
  // Reached only by a value outside the enumerators. All false matches no real state, since each
  // of those has at least two press flags true.
  return {};
}

// Grey is the tint of a button that is on. The comparison allows for rounding in the colour's
// float channels.
bool grey(City& c, const std::string& button) {
  return approxEqual(c.any(kEquipment + button).image().color(), Color::grey());
}

// Reads the live scene in the order of Shown's members. The signal test calls it straight after a
// press, with no frames run in between.
Shown shown(City& c) {
  AracGenel& a = c.script<AracGenel>(kControls);
  return {a.buton1Press,
          a.buton2Press,
          a.dortluPress,
          a.sinyalSes.isPlaying(),
          a.sinyalSes2.isPlaying(),
          c.any(kCar + "Lights/SinyalSol").activeSelf(),
          c.any(kCar + "Lights/SinyalSag").activeSelf(),
          c.any(kCar + "Lights/Dortluler").activeSelf(),
          c.any(kCar + "Interior/SinyalSolOk").activeSelf(),
          c.any(kCar + "Interior/SinyalSagOk").activeSelf(),
          grey(c, "SinyalSol"),
          grey(c, "SinyalSag"),
          grey(c, "Dortluler")};
}

// Anything but Left and Right gives the hazard button, Off included, so callers must handle Off
// themselves.
const char* buttonOf(Signal press) {
  return press == Signal::Left ? "SinyalSol" : press == Signal::Right ? "SinyalSag" : "Dortluler";
}

TEST(SignalTest, EveryStateAndButtonLeadsWhereTheTableSays) {
  // From each state, the left, right and hazard buttons.
  const Signal table[4][3] = {
      {Signal::Left, Signal::Right, Signal::Hazard},  // Off
      {Signal::Off, Signal::Right, Signal::Hazard},   // Left
      {Signal::Left, Signal::Off, Signal::Hazard},    // Right
      {Signal::Left, Signal::Right, Signal::Off},     // Hazard
  };
  // In the order of the table's columns, because b indexes both arrays.
  const Signal buttons[] = {Signal::Left, Signal::Right, Signal::Hazard};
  for (int from = 0; from < 4; ++from) {
    for (int b = 0; b < 3; ++b) {
      Signal start = static_cast<Signal>(from);
      SCOPED_TRACE(std::string(name(start)) + " then " + buttonOf(buttons[b]));
      // A new city for each of the twelve pairs, so no signal is left on from the pair before.
      City c;
      ASSERT_TRUE(c.loaded());
      c.frames(1);
      // Each state is reached from Off by its own button, and Off needs no press. Checking the
      // start state first tells a wrong start from a wrong transition.
      if (start != Signal::Off) c.press(kEquipment + buttonOf(start));
      EXPECT_EQ(shown(c), expected(start));
      // For example, from Left (row 1) the left button (column 0) gives table[1][0], Off; from
      // Right the hazard button gives table[2][2], Hazard.
      c.press(kEquipment + buttonOf(buttons[b]));
      EXPECT_EQ(shown(c), expected(table[from][b])) << "expected " << name(table[from][b]);
    }
  }
}

TEST(SirenTest, SirensAreIndependentAndTheBuzzerSharesTheSecond) {
  City c;
  c.frames(1);
  AracGenel& a = c.script<AracGenel>(kControls);
  c.press(kEquipment + "Siren1");
  c.press(kEquipment + "Siren2");
  EXPECT_TRUE(a.siren1Ses.isPlaying());
  EXPECT_TRUE(a.siren2Ses.isPlaying());
  EXPECT_TRUE(a.siren2 && a.siren3);
  // With the second siren already on, the buzzer turns it off together with its flag and its
  // button's tint. The first siren must play on.
  c.press(kEquipment + "Buzzer");
  EXPECT_FALSE(a.siren2Ses.isPlaying());
  EXPECT_FALSE(a.siren3);
  EXPECT_TRUE(approxEqual(c.any(kEquipment + "Siren2").image().color(), Color::white()));
  EXPECT_TRUE(a.siren1Ses.isPlaying());
  c.press(kEquipment + "Buzzer");
  EXPECT_TRUE(a.siren2Ses.isPlaying());
  EXPECT_TRUE(grey(c, "Siren2"));
}

TEST(SirenTest, RadioAndHoldBuzzerOnlyTint) {
  City c;
  c.frames(1);
  AracGenel& a = c.script<AracGenel>(kControls);
  // The third press shows that the toggle comes back on after an off. The radio's sound stays
  // silent throughout.
  for (bool on : {true, false, true}) {
    c.press(kEquipment + "Radio");
    EXPECT_EQ(grey(c, "Radio"), on);
    EXPECT_EQ(a.radioTelsiz, on);
    EXPECT_FALSE(a.radioSes.isPlaying());
  }
  // This tint lasts only from hold to release, unlike the toggling buttons above.
  c.hold(kEquipment + "Buzzer2");
  EXPECT_TRUE(grey(c, "Buzzer2"));
  c.release(kEquipment + "Buzzer2");
  EXPECT_FALSE(grey(c, "Buzzer2"));
}

TEST(LampTest, LightBarAndSecondLampToggle) {
  City c;
  c.frames(1);
  for (bool on : {true, false}) {
    c.press(kEquipment + "Lamp");
    c.press(kEquipment + "Lamp2");
    EXPECT_EQ(c.any(kCar + "Lights/isiklar").activeSelf(), on);
    EXPECT_EQ(c.any(kCar + "Lights/Lamba2").activeSelf(), on);
    EXPECT_EQ(grey(c, "Lamp"), on);
    EXPECT_EQ(grey(c, "Lamp2"), on);
  }
}

TEST(LampTest, LightBarChasesRedOneTwoThreeAndBlueThreeTwoOne) {
  City c;
  c.frames(1);
  c.press(kEquipment + "Lamp");
  // Joins the numbers of the lit lamps, so "1" also proves that lamps 2 and 3 are dark; two lit at
  // once would give "12".
  auto lit = [&](const char* colour) {
    std::string which;
    for (int i = 1; i <= 3; ++i)
      if (c.any(kCar + "Lights/isiklar/" + colour + "Light" + std::to_string(i)).activeSelf())
        which += std::to_string(i);
    return which;
  };
  auto small = [&](const char* colour) {
    return c.any(kCar + "Lights/isiklar/" + colour + "LightSmall").activeSelf();
  };
  struct Step {
    const char* red;
    const char* blue;
    bool redSmall, blueSmall;
  };
  // Each row 0.1 s after the last; the cycle repeats after 0.3 s.
  const Step steps[] = {{"1", "3", false, true}, {"2", "2", true, false}, {"3", "1", true, false},
                        {"1", "3", false, true}, {"2", "2", true, false}, {"3", "1", true, false}};
  // A row takes 1 + 5 = 6 frames, which is 0.1 s at 60 frames a second. Six rows run through the
  // cycle twice and so cover the wrap from the third step to the first.
  for (const Step& s : steps) {
    c.frames(1);  // the press came between frames: the first step shows after one
    EXPECT_EQ(lit("Red"), s.red);
    EXPECT_EQ(lit("Blue"), s.blue);
    EXPECT_EQ(small("Red"), s.redSmall);
    EXPECT_EQ(small("Blue"), s.blueSmall);
    c.frames(5);
  }
}

TEST(LampTest, BrakeLampsWhileThePedalIsHeldReversingWhileBacking) {
  City c;
  c.frames(60);
  c.hold("DrivingControls/Driving/Brake");
  EXPECT_TRUE(c.any(kCar + "Lights/SolFren").activeSelf());
  EXPECT_TRUE(c.any(kCar + "Lights/SagFren").activeSelf());
  c.seconds(2);  // the held brake backs the standing car
  EXPECT_TRUE(c.any(kCar + "Lights/ReverseSol").activeSelf());
  EXPECT_TRUE(c.any(kCar + "Lights/ReverseSag").activeSelf());
  c.release("DrivingControls/Driving/Brake");
  // Brake lamps follow the pedal, reversing lamps the car's motion, so the release darkens only
  // the first pair.
  EXPECT_FALSE(c.any(kCar + "Lights/SolFren").activeSelf());
  EXPECT_TRUE(c.any(kCar + "Lights/ReverseSol").activeSelf()) << "still rolling back";
  c.hold("DrivingControls/Driving/Gas");  // stops it, then drives it forward
  c.seconds(3);
  c.release("DrivingControls/Driving/Gas");
  EXPECT_FALSE(c.any(kCar + "Lights/ReverseSol").activeSelf());
  EXPECT_FALSE(c.any(kCar + "Lights/ReverseSag").activeSelf());
}

TEST(RigTest, TheStoredCarsLampsAreUsedAndOthersKeepTheScenes) {
  struct Case {
    int whichCar;
    std::string car;  // whose lamps the scripts act on
  };
  // The stored index counts from 0 and the car names from 1: 5 means PoliceCar6. Index 6 matches
  // none of the cars, and its fields are expected to have empty paths.
  const Case cases[] = {{0, "PoliceCar1"}, {2, "PoliceCar3"}, {5, "PoliceCar6"}, {6, ""}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.whichCar);
    City c({.whichCar = k.whichCar});
    c.frames(1);
    AracGenel& a = c.script<AracGenel>(kControls);
    auto& f = c.script<vehicle::FrenSystem>("DrivingControls/Driving/Brake");
    std::string at = k.car.empty() ? "" : "Cars/test/" + k.car + "/Lights/";
    EXPECT_EQ(a.SinyalSol.path(), k.car.empty() ? "" : at + "SinyalSol");
    EXPECT_EQ(a.LambaRed.path(), k.car.empty() ? "" : at + "isiklar");
    EXPECT_EQ(a.DortlulerLight.path(), k.car.empty() ? "" : at + "Dortluler");
    EXPECT_EQ(f.sagReverse.path(), k.car.empty() ? "" : at + "ReverseSag");
  }
}

// Folded, the strip's buttons stand behind its button: a finger there unfolds the strip, and the
// keys still press the buttons; unfolded, a finger presses each one.
TEST(EquipmentStripTest, FoldedButtonsHideButKeepTheirKeys) {
  City c;
  c.frames(1);
  const std::string strip = City::kEquipmentStrip;
  auto& s = c.script<vehicle::EquipmentStrip>(strip);
  auto& ui = c.engine().ui();
  auto takes = [&](const std::string& button) {
    return ui.pressTarget(ui.centreOf(c.any(kEquipment + button))).path();
  };
  EXPECT_EQ(takes("Siren1"), kEquipment + "Siren1");
  c.engine().dispatch([&] { s.Toggle(); });
  EXPECT_FALSE(s.open);
  EXPECT_FALSE(c.any(kEquipment + "Back").activeSelf());
  for (const char* button : {"Siren1", "Radio", "SinyalSag", "Buzzer2"})
    EXPECT_EQ(takes(button), kEquipment + "Fold") << button;
  c.engine().dispatch([&] { ui.keyDown("1"); });
  c.engine().dispatch([&] { ui.keyUp("1"); });
  EXPECT_TRUE(grey(c, "Siren1"));
  EXPECT_FALSE(grey(c, "Fold"));
  c.press(kEquipment + "Fold");
  EXPECT_TRUE(s.open);
  EXPECT_TRUE(c.any(kEquipment + "Back").activeSelf());
  EXPECT_TRUE(grey(c, "Fold")) << "grey while the strip is out";
  c.press(kEquipment + "Siren1");
  EXPECT_FALSE(grey(c, "Siren1"));
}

}  // namespace
}  // namespace dv
