// The customisation the city repeats from the garage: paint and glass presets with the camera
// glide and menu slides, spoilers, wheel sets, the officer's character and the typed text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "garage/save_field.h"
#include "garage_scene.h"
#include "platform/components.h"
#include "platform/runtime.h"

namespace dv {
namespace {

using testing_garage::FixtureScene;
using testing_garage::Stored;

constexpr const char* kCity = "Oyun";

struct Preset {
  const char* action;
  Color color;
};

// The paint actions and the colours they set, as the game names them.
const Preset kPaint[] = {
    {"RenkDegisRed", {0.6f, 0, 0, 1}},           {"RenkDegisBlack", {0, 0, 0, 1}},
    {"RenkDegisWhite", {0.7f, 0.7f, 0.7f, 1}},   {"RenkDegisBlue", {0.1f, 0.3f, 0.6f, 1}},
    {"RenkDegisGreen", {0.03f, 0.5f, 0.05f, 1}}, {"RenkDegisYellow", {0.65f, 0.6f, 0.03f, 1}},
    {"RenkDegisPurple", {0.65f, 0, 0.7f, 1}},    {"RenkDegis7", {0.05f, 0.55f, 0.65f, 1}},
    {"RenkDegis8", {0.35f, 0.1f, 0.9f, 1}},      {"RenkDegis9", {0.7f, 0.35f, 0, 1}},
    {"RenkDegis10", {0.28f, 0.12f, 0, 1}},       {"RenkDegis11", {0.2f, 0.3f, 0.4f, 1}},
    {"RenkDegis12", {0.2f, 0.3f, 0.02f, 1}},     {"RenkDegis13", {0.4f, 0.4f, 0.4f, 1}},
};

// The names run one ahead of the stored numbers here: CamDegis6 is entry 5 and is stored as 5,
// while in the paint table RenkDegis7 is entry 7. The tests take the position as the stored
// number, so the order must stay.
const Preset kGlass[] = {
    {"CamDegis", {0, 0, 0, 0.2f}},           {"CamDegis2", {0, 0, 0, 0.4f}},
    {"CamDegis3", {0, 0, 0, 0.65f}},         {"CamDegis4", {0, 0, 0, 0.9f}},
    {"CamDegis5", {1, 1, 0, 0.2f}},          {"CamDegis6", {1, 0, 0, 0.2f}},
    {"CamDegis7", {0, 0.9f, 1, 0.2f}},       {"CamDegis8", {0, 1, 0.2f, 0.2f}},
    {"CamDegis9", {0, 1, 0.2f, 0.7f}},       {"CamDegis10", {1, 1, 1, 0.2f}},
    {"CamDegis11", {1, 1, 1, 0.7f}},         {"CamDegis12", {0.95f, 0.6f, 0, 0.2f}},
    {"CamDegis13", {0, 0.25f, 0.95f, 0.2f}}, {"CamDegis14", {0, 0.25f, 0.95f, 0.7f}},
};

// A failure is reported at the line in here, so the caller's SCOPED_TRACE has to tell which case
// it was. The components are printed because the check itself shows only true or false.
void expectColor(Color got, Color want) {
  EXPECT_TRUE(approxEqual(got, want, 0.001f))
      << got.r << " " << got.g << " " << got.b << " " << got.a;
}

TEST(VelmarColorTest, EachPresetActionSetsItsColourAndStoresItsNumber) {
  FixtureScene s({}, kCity);
  for (int i = 0; i < 14; ++i) {
    SCOPED_TRACE(kPaint[i].action);
    s.call("Customisation", "VelmarColor", kPaint[i].action);
    expectColor(Materials::color("Paint"), kPaint[i].color);
    EXPECT_EQ(s.key("ArabaRenk"), i);
    s.call("Customisation", "VelmarColor", kGlass[i].action);
    expectColor(Materials::color("Glass"), kGlass[i].color);
    EXPECT_EQ(s.key("ArabaCam"), i);
  }
  EXPECT_TRUE(findObject("Click").sound().isPlaying());
}

// A preset is not always restored as its action set it: RenkDegisWhite paints 0.7, but a stored 2
// comes back as 0.9. Unset keys read as 0, so a fresh installation gets entry 0 of both tables.
TEST(VelmarColorTest, BeginRestoresTheStoredPresetsEachOnItsOwn) {
  struct Case {
    const char* name;
    Stored stored;
    Color paint, glass;
  };
  // The colours the fixture's materials have before a script sets them. They match no preset, so
  // finding them shows that an unknown number left the material alone instead of falling back to a
  // preset.
  const Color contentPaint{0.2f, 0.4f, 0.6f, 1}, contentGlass{0.5f, 0.5f, 0.5f, 0.5f};
  const Case cases[] = {
      {"fresh installation: red and the lightest black", {}, kPaint[0].color, kGlass[0].color},
      {"white comes back brighter", {{"ArabaRenk", 2}}, {0.9f, 0.9f, 0.9f, 1}, kGlass[0].color},
      {"last presets", {{"ArabaRenk", 13}, {"ArabaCam", 13}}, kPaint[13].color, kGlass[13].color},
      {"unknown paint keeps the material, glass restored",
       {{"ArabaRenk", 14}, {"ArabaCam", 5}},
       contentPaint,
       kGlass[5].color},
      {"unknown glass keeps the material",
       {{"ArabaRenk", 3}, {"ArabaCam", -1}},
       kPaint[3].color,
       contentGlass},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureScene s(c.stored, kCity);
    expectColor(Materials::color("Paint"), c.paint);
    expectColor(Materials::color("Glass"), c.glass);
  }
}

TEST(VelmarColorTest, TheCameraGlidesTwoPerCentAFrameToItsGoalAndLooksAtThePoint) {
  FixtureScene s({}, kCity);
  SceneObject camera = findObject("Rig/Camera"), git = findObject("Rig/Git");
  SceneObject look = findObject("Rig/Look");
  s.engine().runFrames(10);
  EXPECT_TRUE(approxEqual(camera.position(), {0, 2, -8}));  // nothing moves before a request
  s.call("Customisation", "VelmarColor", "GarageHareket");
  EXPECT_TRUE(approxEqual(git.localPosition(), {4.947f, 1.321f, 6}));
  Vec3 start = camera.position();
  s.engine().runFrames(30);
  // Git stays put during these 30 frames, so the quotient is the share of the way still to go:
  // 0.98 after one frame, 0.98 x 0.98 = 0.9604 after two.
  float left = distance(camera.position(), git.position()) / distance(start, git.position());
  EXPECT_NEAR(left, 0.5455, 0.001);  // 0.98 to the power 30
  Vec3 towardsLook = (look.position() - camera.position()).normalized();
  EXPECT_TRUE(approxEqual(camera.forward(), towardsLook, 1e-3f));
  EXPECT_TRUE(approxEqual(look.position(), {0, 3, 0}));  // the look-at point stays

  s.call("Customisation", "VelmarColor", "BackDon");
  EXPECT_TRUE(approxEqual(git.localPosition(), {4.947f, 1.321f, 6.457f}));
  EXPECT_EQ(findObject("Menus/Spoiler").animation().currentClip(), "SlideSpoiler");
  // 400 frames leave 0.98 to the power 400, about 0.0003, of the distance, so even 10 units shrink
  // to about 0.003, within the tolerance of 0.01.
  s.engine().runFrames(400);
  EXPECT_TRUE(approxEqual(camera.position(), git.position(), 0.01f));
  EXPECT_TRUE(approxEqual(look.position(), {0, 0.5f, 0}, 1e-3f));
}

TEST(VelmarColorTest, MenuActionsSlideTheirMenusIn) {
  const std::pair<const char*, const char*> cases[] = {{"AnimWindow", "Menus/Window"},
                                                       {"AnimColors", "Menus/Color"},
                                                       {"AnimSpoilers", "Menus/Spoiler"},
                                                       {"AnimWheels", "Menus/Wheel"}};
  for (auto [action, menu] : cases) {
    SCOPED_TRACE(action);
    // Each action gets a new scene, since a slide still playing from the action before would look
    // like one started by this action.
    FixtureScene s({}, kCity);
    s.call("Customisation", "VelmarColor", action);
    // path and menu are pointers copied from the same table, so they are equal for the action's
    // own menu alone. The other three menus have to stay still.
    for (auto [other, path] : cases)
      EXPECT_EQ(findObject(path).animation().isPlaying(), path == menu) << path;
  }
}

// Which of the objects numbered first..last below `parent` are active, as "0100".
std::string shown(const std::string& parent, const std::string& prefix, int first, int last) {
  // This relies on findObject passing over inactive objects. A misspelt path gives '0' as well, so
  // a row of zeros alone does not prove that the objects exist.
  std::string out;
  for (int i = first; i <= last; ++i)
    out += findObject(parent + "/" + prefix + std::to_string(i)) ? '1' : '0';
  return out;
}

TEST(SpoilersTest, TheStoredSpoilerIsFittedAndActionsSwapIt) {
  struct Case {
    const char* name;
    Stored stored;
    std::vector<std::string> actions;
    const char* fitted;
    int stored_after;
  };
  // 0 stands for no spoiler, and 1 to 13 for a place in the string. An unknown 14 fits nothing yet
  // stays in the store. In "7 after 3" the second action also has to take spoiler 3 off again.
  const Case cases[] = {
      {"fresh installation: none", {}, {}, "0000000000000", 0},
      {"stored 7 restored", {{"Spoiler", 7}}, {}, "0000001000000", 7},
      {"stored 13 restored", {{"Spoiler", 13}}, {}, "0000000000001", 13},
      {"an unknown value fits nothing", {{"Spoiler", 14}}, {}, "0000000000000", 14},
      {"7 after 3", {}, {"Spoiler3", "Spoiler7"}, "0000001000000", 7},
      {"none after 1", {{"Spoiler", 1}}, {"SpoilerNO"}, "0000000000000", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureScene s(c.stored, kCity);
    for (const std::string& a : c.actions) s.call("Customisation", "Spoilers", a);
    EXPECT_EQ(shown("Car/Spoilers", "Spoiler", 1, 13), c.fitted);
    EXPECT_EQ(s.key("Spoiler"), c.stored_after);
  }
}

TEST(WheelsSecTest, ExactlyTheChosenWheelSetIsShown) {
  struct Case {
    const char* name;
    Stored stored;
    std::vector<std::string> actions;
    const char* sets;  // default, then sets 1 to 6
    int stored_after;
  };
  // The scene itself has the default set and set 3 on, as the row for the unknown 9 shows with
  // 1001000. A stored 0 is therefore not the same as doing nothing: it has to switch set 3 off.
  const Case cases[] = {
      {"fresh installation: the default set, the scene's set 3 off", {}, {}, "1000000", 0},
      {"stored 6 restored", {{"Wheels", 6}}, {}, "0000001", 6},
      {"an unknown value leaves the scene's sets", {{"Wheels", 9}}, {}, "1001000", 9},
      {"6 after 2", {}, {"Wheel2", "Wheel6"}, "0000001", 6},
      {"set 1 is the field 'wheels'", {}, {"Wheel1"}, "0100000", 1},
      {"back to the default", {{"Wheels", 4}}, {"WheelNO"}, "1000000", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureScene s(c.stored, kCity);
    for (const std::string& a : c.actions) s.call("Customisation", "WheelsSec", a);
    // The default set has no number, so it is read on its own and put in front; set n is then
    // character n of the text, counted from 0.
    std::string sets = findObject("Car/Wheels/Default") ? "1" : "0";
    EXPECT_EQ(sets + shown("Car/Wheels", "Set", 1, 6), c.sets);
    EXPECT_EQ(s.key("Wheels"), c.stored_after);
  }
}

// The stored number counts from 0 and the names from 1: 2 shows Karakter3 and gives the animation
// Avatar3. Only the models are switched, so the officer object stays active even for the unknown
// 4, when no model is shown.
TEST(CharacterSelect2Test, TheOfficerWearsTheStoredCharacter) {
  struct Case {
    Stored stored;
    const char* models;
    const char* avatar;
  };
  const Case cases[] = {
      {{}, "1000", "Avatar1"},
      {{{"whichCharacter", 2}}, "0010", "Avatar3"},
      {{{"whichCharacter", 3}}, "0001", "Avatar4"},
      {{{"whichCharacter", 4}}, "0000", ""},  // unknown: as the scene set it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.models);
    FixtureScene s(c.stored, kCity);
    EXPECT_EQ(shown("Officer", "Karakter", 1, 4), c.models);
    EXPECT_EQ(findObject("Officer").animation().avatar(), c.avatar);
    EXPECT_TRUE(findObject("Officer").activeSelf());
  }
}

TEST(SaveFieldTest, TheStoredTextIsOnBothLabelsAndInTheGaragesInput) {
  struct Case {
    const char* scene;
    const char* stored;
    const char* input;
  };
  const Case cases[] = {
      {"Garage", "", ""},
      {"Garage", "Ekip 34 – Şehir", "Ekip 34 – Şehir"},
      {kCity, "Ekip 34", nullptr},  // the city has no input
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " '" + c.stored + "'");
    FixtureScene s({}, c.scene);
    // Stored holds integers only, so the text is set after the fixture has loaded the scene.
    // Loading the scene again lets its scripts start with the text already in the store.
    settings().setString("tutorialTextKeyName", c.stored);
    ASSERT_TRUE(s.engine().loadScene(c.scene));
    s.engine().frame();
    const char* plates = std::string(c.scene) == "Garage" ? "Plates" : "Car";
    for (const char* plate : {"/Plate1", "/Plate2"})
      EXPECT_EQ(findObject(std::string(plates) + plate).label3D().text(), c.stored);
    if (c.input) {
      EXPECT_EQ(findObject("Canvas/TextInput").inputField().text(), c.input);
    }
  }
}

TEST(SaveFieldTest, ConfirmingTheInputStoresTheTextAndShowsItAtOnceAndInTheCity) {
  FixtureScene s;
  // SaveThis takes no argument and stores what the input holds at that moment, so the text is set
  // first, within the same press.
  s.press([&] {
    findObject("Canvas/TextInput").inputField().setText("POLİS 07");
    s.script<garage::SaveField>("Garage").SaveThis();
  });
  EXPECT_EQ(settings().getString("tutorialTextKeyName"), "POLİS 07");
  EXPECT_EQ(findObject("Plates/Plate1").label3D().text(), "POLİS 07");
  EXPECT_EQ(findObject("Plates/Plate2").label3D().text(), "POLİS 07");
  // The city has plates of its own, which take the text from the store when the scene starts. The
  // frame after loading lets its scripts run before the label is read.
  ASSERT_TRUE(s.engine().loadScene(kCity));
  s.engine().frame();
  EXPECT_EQ(findObject("Car/Plate2").label3D().text(), "POLİS 07");
}

}  // namespace
}  // namespace dv
