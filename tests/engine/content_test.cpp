// The content loader: a good scene with prefabs and overrides, broken scenes each reported with
// file, object path and field, prefab cycles, values of every JSON type in every place, the scene
// dump and the build configuration.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/audio/sound_source.h"
#include "engine/content/content.h"
#include "engine/content/dump.h"
#include "engine/core/world.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_components.h"
#include "platform/fields.h"

namespace dv::engine {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;
using testing::HasSubstr;

// --- test-only script types; components are the engine's own ----------------------------------

class LoaderPanel : public SceneScript {
 public:
  // The field names given in describe are the keys a scene's JSON uses for this script, and the
  // dump test expects title and next in exactly this order.
  std::string title;
  SceneObject next;
  // Counts how often the Pause action ran. It is left out of describe, so it does not show up
  // among the dumped fields, and the dump test matches the closing brace directly after next.
  int pauses = 0;
  void pause() { ++pauses; }
  static void describe(Describe<LoaderPanel>& d) {
    d.field("title", &LoaderPanel::title)
        .field("next", &LoaderPanel::next)
        .action("Pause", &LoaderPanel::pause);
  }
};
DV_SCRIPT(LoaderPanel);

// Holds one field of each kind the loader can fill: plain values, vectors, a colour, references to
// an object, a component and a script, and lists of both values and references. Most of the cases
// further down write one of these fields through holder() and read it back or expect a fault.
class LoaderHolder : public SceneScript {
 public:
  // The initial values matter. A field that content leaves out must still hold them, so JsonText
  // expects speed 0 and an empty label in the cases that do not set them.
  bool flag = false;
  float speed = 0;
  int count = 0;
  std::string label;
  Vec2 offset;
  Vec3 point;
  Color tint;
  SceneObject target;
  UiText text;
  SoundSource sound;
  ScriptRef<LoaderPanel> panel;
  std::vector<UiText> texts;
  std::vector<int> numbers;
  static void describe(Describe<LoaderHolder>& d) {
    // The unknown-field case for "speeed" expects the full list of these names in its message, in
    // a given order and with the built-in enabled among them. Adding, renaming or removing a field
    // here means changing that expected text too.
    d.field("flag", &LoaderHolder::flag)
        .field("speed", &LoaderHolder::speed)
        .field("count", &LoaderHolder::count)
        .field("label", &LoaderHolder::label)
        .field("offset", &LoaderHolder::offset)
        .field("point", &LoaderHolder::point)
        .field("tint", &LoaderHolder::tint)
        .field("target", &LoaderHolder::target)
        .field("text", &LoaderHolder::text)
        .field("sound", &LoaderHolder::sound)
        .field("panel", &LoaderHolder::panel)
        .field("texts", &LoaderHolder::texts)
        .field("numbers", &LoaderHolder::numbers);
  }
};
DV_SCRIPT(LoaderHolder);

// --- helpers ---------------------------------------------------------------------------------

std::filesystem::path fixture(const char* name) {
  // The path starts at the DV_SOURCE_DIR macro instead of the working directory, so the fixtures
  // are found wherever the test program is started from.
  return std::filesystem::path(DV_SOURCE_DIR) / "tests/engine/fixtures/content" / name;
}

// A content folder of the given files, removed at the end of the test.
class TempContent {
 public:
  // Must be constructed inside a running test, because the folder name includes the current test's
  // name and gtest has no current test outside one.
  explicit TempContent(const Files& files) {
    // The counter is shared by the whole process. It keeps apart the folders that one test makes
    // in a loop, while the process id in the name keeps apart test programs running at the same
    // time in the same temporary directory.
    static int counter = 0;
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::path(testing::TempDir()) /
           ("dv_content_" + std::string(test->name()) + "_" + std::to_string(getpid()) + "_" +
            std::to_string(counter++));
    // Clears what an earlier process with the same id may have left behind, so that a stray file
    // cannot satisfy a case that expects a missing one. A folder that does not exist is no error
    // here.
    std::filesystem::remove_all(dir_);
    // Files are written in list order and each write truncates, so of two entries with the same
    // name the later one wins. withBuildList depends on this.
    for (const auto& [name, text] : files) write(name, text);
  }
  // Declare the folder before any Content or engine that reads from it. Locals are destroyed in
  // reverse order, so the readers are then gone before the files are.
  ~TempContent() { std::filesystem::remove_all(dir_); }
  void write(const std::string& name, const std::string& text) const {
    // For "scenes/s.json" this creates the scenes folder. For "build.json" the parent is the
    // content folder itself, so the first write also creates that.
    std::filesystem::create_directories((dir_ / name).parent_path());
    // Binary mode keeps the bytes exactly as given, which the byte order mark case and the cases
    // checking line and column need. The temporary stream closes at the end of the statement, so
    // the text is on disk before anything loads it.
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

// Scene "S" always lives in scenes/s.json, the name that scene() gives its file. The two have to
// change together.
const char* kBuildList = R"({"scenes": [{"name": "S", "file": "scenes/s.json"}]})";

// The build list naming scene "S", then the given files (a build.json among them replaces it).
Files withBuildList(Files files) {
  // The default goes first because TempContent writes in order: a build.json among the given files
  // comes later and overwrites it. Appending it instead would undo every case that brings its own
  // build list.
  files.insert(files.begin(), {"build.json", kBuildList});
  return files;
}

// Takes the objects as JSON text separated by commas, without the outer brackets. An empty text
// gives a valid scene with no objects, which the material, model and build list cases use when the
// scene itself does not matter.
std::pair<std::string, std::string> scene(const std::string& objects) {
  // The wrapper before the objects is 13 characters long, and the case of the number too large for
  // JSON counts them. Its column 78 is 13 here, 51 from the start of holder(), and the 14
  // characters of "speed": 1e400, which ends at the last digit. Rewording either wrapper moves
  // that column.
  return {"scenes/s.json", R"({"objects": [)" + objects + "]}"};
}

// Object "A" with a LoaderHolder script carrying these fields.
std::string holder(const std::string& fields) {
  // The fields follow a comma, so they cannot be empty: that would leave a trailing comma and turn
  // the case into one of bad JSON. To add only the script, pass a harmless field such as "count":
  // 1.
  return R"({"name": "A", "scripts": [{"type": "LoaderHolder", )" + fields + "}]}";
}

// Object "Button" whose click list holds this one binding.
std::string clicker(const std::string& binding) {
  // The object and its component are both called Button. In the expected errors the object path
  // "Button" is the object, while the field "Button.onClick[0].action" starts with the component
  // type.
  return R"({"name": "Button", "components": [{"type": "Button", "onClick": [)" + binding + "]}]}";
}

// Gives the mesh cases one material that does exist. A case that names "Red" can then fail only
// for its shape or model, and a case that names "Blue" shows that the lookup itself fails.
const std::pair<std::string, std::string> kRedMaterial{"materials.json",
                                                       R"({"Red": {"color": [1, 0, 0]}})"};
// Has a single sound source, in slot 0, and no text. A reference to slot 1 is therefore one past
// the end, and a reference to its UI text finds the object but not the component.
const std::string kSpeakerB = R"({"name": "B", "components": [{"type": "SoundSource"}]})";
// Carries a LoaderPanel, so a binding to "Menu" has a valid target and the case fails only at the
// part it gets wrong.
const std::string kPanelMenu = R"({"name": "Menu", "scripts": [{"type": "LoaderPanel"}]})";
// The instance's name replaces "Root", so with an instance called "P" the child is found at
// P/Wheel. The root has one sound source, which makes SoundSource#1 an override of something that
// is not there.
const std::pair<std::string, std::string> kWheelPrefab = {
    "prefabs/p.json",
    R"({"name": "Root", "components": [{"type": "SoundSource"}],
        "children": [{"name": "Wheel", "scripts": [{"type": "LoaderHolder"}]}]})"};

// Gives that many opening brackets followed by as many closing ones, so nested(2) is [[]]. The
// JSON is well formed at any depth, which leaves the nesting limit as the only thing to refuse it.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// An engine on a content folder; its first construction registers the engine's component types.
struct TestEngine : Engine {
  // The default folder is only a placeholder path for tests that build an engine just to have the
  // component types registered. Tests that load something through the engine pass their own
  // folder.
  explicit TestEngine(std::filesystem::path dir = "content")
      : Engine({.contentDir = std::move(dir), .memoryStore = true}) {}
};

// Prepares the scene and builds it as the runtime does; the error when it cannot.
std::optional<ContentError> load(Engine& engine, std::string_view name) {
  // The build list has to be loaded first, since prepare looks the scene name up in it. The first
  // fault ends the work, and an empty result means that the scene is built and started.
  Content& content = engine.content();
  if (auto error = content.loadBuildList()) return error;
  ContentError error;
  // A null document means failure, with the reason in error. On success error is not looked at.
  auto doc = content.prepare(name, error);
  if (!doc) return error;
  // The world is cleared only after prepare has succeeded, so a refused scene leaves the previous
  // one in place. Clearing is needed because some tests load again and again into one engine, and
  // the old objects would otherwise still be found by path.
  engine.world().clear();
  content.instantiate(*doc, engine.world());
  // Starting comes after instantiate has built the whole scene, so no script starts while objects
  // it refers to are still to be made.
  engine.world().startScene();
  return std::nullopt;
}

// --- a good scene ----------------------------------------------------------------------------

class GoodScene : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can take a loaded
    // scene for granted.
    ASSERT_TRUE(engine.loadBuildList());
    // Goes through the engine's own loadScene and not the load() helper above, so these tests also
    // cover the engine's loading path.
    ASSERT_TRUE(engine.loadScene("Main")) << testing::PrintToString(engine.contentErrors());
  }
  SceneObject at(std::string_view path) const {
    // findAny also returns inactive objects. The tests need that, because Menu is inactive and is
    // still looked up by path.
    SceneObject o = world.findAny(path);
    EXPECT_TRUE(o) << path;
    return o;
  }
  LoaderHolder& holderAt(std::string_view path) const {
    // Lets the method return a valid reference when the script is missing: the failure is recorded
    // and the test goes on to report its other mismatches. The object is shared by all calls, so
    // tests should not write to what they get back after a failure.
    static LoaderHolder none;
    auto* h = at(path).script<LoaderHolder>();
    EXPECT_TRUE(h) << path;
    return h ? *h : none;
  }

  // Must stay above world, which is a reference into this engine. Members are initialised in the
  // order they are declared.
  TestEngine engine{fixture("good")};
  World& world = engine.world();
};

// The expected values here and in the other GoodScene tests come from the files in the "good"
// fixture folder. A change there has to be matched here.
TEST_F(GoodScene, ObjectsKeepTheirPropertiesAndPose) {
  SceneObject player = at("Player");
  EXPECT_EQ(player.tag(), "Player");
  EXPECT_EQ(player.localPosition(), (Vec3{1, 2, 3}));
  EXPECT_EQ(at("Hud").tag(), "Untagged");
  EXPECT_FALSE(at("Menu").activeSelf());
  EXPECT_TRUE(at("Hud/Speed").activeInHierarchy());
  EXPECT_EQ(at("Hud").childCount(), 2u);
}

TEST_F(GoodScene, ScriptFieldsOfEveryKind) {
  // The script is disabled in the scene, and its fields must be filled all the same.
  LoaderHolder& h = holderAt("Player");
  EXPECT_FALSE(h.enabled());
  EXPECT_TRUE(h.flag);
  // Exact comparison is right here: 2.5, and the 0.5 and 0.25 of the colour below, are sums of
  // powers of two and have exact float values.
  EXPECT_EQ(h.speed, 2.5f);
  EXPECT_EQ(h.count, 7);
  EXPECT_EQ(h.label, "Oyuncu ğüşıöç");
  EXPECT_EQ(h.offset, (Vec2{1, 2}));
  EXPECT_EQ(h.point, (Vec3{1, 2, 3}));
  EXPECT_EQ(h.tint, (Color{0.5f, 0.25f, 1, 1}));
  EXPECT_EQ(h.numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(at("Menu").script<LoaderPanel>()->title, "Duraklatıldı");
}

TEST_F(GoodScene, ReferencesReachObjectsComponentsAndScripts) {
  LoaderHolder& h = holderAt("Player");
  // The expected handles are fetched from the world by path and compared with those the loader
  // stored, so each check proves identity and not just that some object was found.
  SceneObject speed = at("Hud/Speed");
  EXPECT_EQ(h.target, at("Cars/Police/Wheel"));
  EXPECT_EQ(h.text, speed.text());
  // Slots count from zero, so sound(1) is the second sound source of the object. A loader that
  // ignored the slot would give the first one and fail here.
  EXPECT_EQ(h.sound, at("Cars/Police").sound(1));
  EXPECT_EQ(h.panel.get(), at("Menu").script<LoaderPanel>());
  // An empty reference keeps its place in the list, so there are two entries and the second is an
  // empty UiText. Dropping it would shift the index of whatever follows.
  ASSERT_EQ(h.texts.size(), 2u);
  EXPECT_EQ(h.texts[0], speed.text());
  EXPECT_EQ(h.texts[1], UiText{});
}

TEST_F(GoodScene, EachPrefabInstanceRefersToItsOwnParts) {
  // Two instances are compared side by side. If references inside a prefab were resolved once and
  // shared, both would point at the same Wheel; each must instead find the one below its own root.
  SceneObject police = at("Cars/Police"), car = at("Cars/Car");
  EXPECT_EQ(police.tag(), "Vehicle");
  LoaderHolder& p = holderAt("Cars/Police");
  LoaderHolder& c = holderAt("Cars/Car");
  EXPECT_EQ(p.target, at("Cars/Police/Wheel"));
  EXPECT_EQ(c.target, at("Cars/Car/Wheel"));
  EXPECT_EQ(p.sound, police.sound(1));
  EXPECT_EQ(c.sound, car.sound(1));
  // Light is an instance nested inside the car, and its reference must lead to itself and not to
  // the car that holds it.
  EXPECT_EQ(holderAt("Cars/Car/Light").target, at("Cars/Car/Light"));
  // A variant: a prefab whose root is an instance of another.
  EXPECT_EQ(holderAt("Cars/Car/Rear").label, "red");
  EXPECT_EQ(holderAt("Cars/Car/Rear").target, at("Cars/Car/Rear"));
  EXPECT_EQ(world.component<SoundSourceComponent>(car, ComponentKind::Sound, 1)->clip, "siren");
}

TEST_F(GoodScene, OverridesChangeTheInstanceAndItsDescendants) {
  // Police is the instance with overrides and Car is the check against leaks. Each overridden
  // value is read from both, since an override written into the shared prefab would also change
  // the car.
  SceneObject police = at("Cars/Police"), car = at("Cars/Car");
  EXPECT_EQ(police.localPosition(), (Vec3{5, 0, 0}));
  // The rotation passes from degrees to a quaternion through sines and cosines, so it is compared
  // with a tolerance, unlike the positions.
  EXPECT_TRUE(approxEqual(police.localRotation(), Quat::euler({0, 90, 0})));
  EXPECT_EQ(car.localPosition(), Vec3{});
  EXPECT_EQ(holderAt("Cars/Police").count, 3);
  EXPECT_EQ(holderAt("Cars/Car").count, 0);
  EXPECT_EQ(world.component<SoundSourceComponent>(police, ComponentKind::Sound, 1)->volume, 0.5f);
  EXPECT_EQ(world.component<SoundSourceComponent>(car, ComponentKind::Sound, 1)->volume, 1.0f);
  EXPECT_EQ(at("Cars/Police/Wheel").localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(at("Cars/Car/Wheel").localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(at("Cars/Police/Wheel").localPosition(), (Vec3{1, 0, 2}));
  // A nested instance takes its name from the instance, its overrides from the outer one.
  EXPECT_TRUE(at("Cars/Police/Light").activeSelf());
  EXPECT_FALSE(at("Cars/Car/Light").activeSelf());
  EXPECT_EQ(holderAt("Cars/Police/Light").label, "beacon");
  EXPECT_EQ(holderAt("Cars/Car/Light").label, "lamp");
  // null clears the reference the prefab set.
  EXPECT_EQ(holderAt("Cars/Police").text, at("Hud/Speed").text());
  EXPECT_EQ(holderAt("Cars/Car").text, UiText{});
}

TEST_F(GoodScene, BindingsReachTheirActionWhateverTheTargetsState) {
  // Reads the component straight from the world because the test needs the stored binding list,
  // which it then invokes without simulating a click.
  auto* button = world.component<ButtonComponent>(at("Hud/Pause"), ComponentKind::UiButton);
  ASSERT_TRUE(button);
  // Checked as fatal because the next line takes the first element, which an empty list does not
  // have.
  ASSERT_EQ(button->onClick.size(), 1u);
  const Binding& b = button->onClick[0];
  EXPECT_EQ(b.target, at("Menu"));
  EXPECT_EQ(b.script, "LoaderPanel");
  EXPECT_EQ(b.action, "Pause");
  // Menu is inactive in this scene, yet the action must run: a pause menu's buttons have to work
  // on objects that are switched off. The count of 1 shows that it ran exactly once.
  b.invoke();
  EXPECT_EQ(at("Menu").script<LoaderPanel>()->pauses, 1);
}

TEST_F(GoodScene, TheWholeBuildListChecksClean) {
  // checkAll returns a list, and each entry becomes a failure of its own that does not stop the
  // test, so one run prints every fault in the fixture.
  for (const ContentError& e : engine.content().checkAll()) ADD_FAILURE() << e.text();
}

// Every way JSON writes a text or a number reads as JSON means it: escapes, "\u" escapes with
// surrogate pairs, raw UTF-8, exponents, a negative zero, whole numbers too long for 64 bits, a
// byte order mark before the file.
TEST(JsonText, ReadsAsJsonMeansIt) {
  struct Case {
    const char* what;
    // Written as raw JSON text, so that escapes reach the parser as they stand and are not already
    // decoded by C++.
    std::string fields;  // of A's LoaderHolder
    std::string label;
    // Cases that set only the label leave this at 0, which is also the script's own default. Both
    // fields are compared every time, so a value landing in the wrong field would be noticed.
    float speed = 0;
    std::string before = "";  // the scene file's text starts with this
  };
  const Case cases[] = {
      {"escapes", R"("label": "a\"b\\c\/d\te\n")", "a\"b\\c/d\te\n"},
      {"\\u escapes", R"("label": "\u00e7\u0131 \ud83d\ude00 \u0041")", "çı 😀 A"},
      {"raw UTF-8", R"("label": "çı 😀 ğüşö")", "çı 😀 ğüşö"},
      {"an empty text", R"("label": "")", ""},
      {"a fraction", R"("speed": 0.1)", "", 0.1f},
      {"an exponent", R"("speed": 2.5E-3)", "", 0.0025f},
      {"a whole number with an exponent", R"("speed": 1e2)", "", 100},
      {"a negative fraction", R"("speed": -12.75)", "", -12.75f},
      {"many digits", R"("speed": 1.00000000000000000000000001)", "", 1},
      {"a large exponent", R"("speed": 3e-30)", "", 3e-30f},
      {"a whole number of 20 digits", R"("speed": 12345678901234567890)", "", 1.2345679e19f},
      {"a negative whole number", R"("speed": -42)", "", -42},
      {"a byte order mark", R"("speed": 3)", "", 3, "\xEF\xBB\xBF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The scene file is split into name and text so that the case's prefix can be put before the
    // very first byte, the only place where a byte order mark counts as one.
    auto [file, text] = scene(holder(c.fields));
    TempContent dir(withBuildList({{file, c.before + text}}));
    TestEngine engine(dir.dir());
    auto error = load(engine, "S");
    ASSERT_FALSE(error) << error->text();
    auto* h = engine.world().findAny("A").script<LoaderHolder>();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->label, c.label);
    // The comparison is exact on purpose. The expected values are float literals, so the loader
    // has to round to the same float as the compiler does, for example 0.1 to 0.1f.
    EXPECT_EQ(h->speed, c.speed);
  }
}

// --- broken content --------------------------------------------------------------------------

struct BrokenCase {
  // The braces of expected hold, in order, the file, the object path, the field and part of the
  // message. An empty path or field means that the error must leave it empty, not that it goes
  // unchecked.
  const char* what;
  // An empty list is a case too: the build list then names a scene file that is not there.
  Files files;            // besides the build list naming "S"
  ContentError expected;  // the message need only contain expected.message
  std::string scene = "S";
};

// Each case should hold a single fault, as only the first error is compared. Objects with no
// usable name are reported by position, as in A/children[0]. A fault inside a component of a known
// type reads Text.txt, while an unknown type or a repeated key reads components[0].type. Faults in
// a prefab name the prefab's file but the instance's path in the scene. In the first case, column
// 18 is the closing brace: four spaces, then {"name": "A", with 13 characters, then the brace.
const std::vector<BrokenCase>& brokenCases() {
  static const std::vector<BrokenCase> cases = {
      // Bad JSON.
      {"bad JSON, with line and column",
       {{"scenes/s.json", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}"}},
       {"scenes/s.json", "", "", "bad JSON at line 3, column 18"}},
      {"number too large for JSON",
       {scene(holder(R"("speed": 1e400)"))},
       {"scenes/s.json", "", "", "line 1, column 78: number overflow parsing '1e400'"}},
      {"JSON nested too deeply",
       {scene(holder(R"("numbers": )" + nested(500)))},
       {"scenes/s.json", "", "", "nested deeper than 100 levels"}},
      {"a scene file that is not a scene",
       {{"scenes/s.json", "[]"}},
       {"scenes/s.json", "", "", "expected scene"}},
      // Unknown types and fields.
      {"a sound clip the game has no sound for",
       {scene(R"({"name": "A", "components": [{"type": "SoundSource", "clip": "sirenn"}]})")},
       {"scenes/s.json", "A", "SoundSource.clip", "no sound clip is called 'sirenn'"}},
      {"animation clips and lengths that do not pair up",
       {scene(R"({"name": "A", "components": [{"type": "AnimationPlayer",
                   "clips": ["Bariyer", "BariyerTers"], "lengths": [1]}]})")},
       {"scenes/s.json", "A", "AnimationPlayer.lengths", "1 lengths for 2 clips"}},
      {"an animation clip listed twice",
       {scene(R"({"name": "A", "components": [{"type": "AnimationPlayer",
                   "clips": ["Bariyer", "BariyerTers", "Bariyer"], "lengths": [1, 1, 1]}]})")},
       {"scenes/s.json", "A", "AnimationPlayer.clips", "clip 'Bariyer' is listed twice"}},
      {"a negative font size",
       {scene(R"({"name": "A", "components": [{"type": "Text", "fontSize": -12}]})")},
       {"scenes/s.json", "A", "Text.fontSize", "cannot be negative"}},
      // Values that pass their type but break physics.
      {"a mass too small for physics",
       {scene(R"({"name": "A", "components": [{"type": "Body", "mass": 0.001}]})")},
       {"scenes/s.json", "A", "Body.mass", "from 1 to 1,000,000 kg"}},
      {"a mass too large for physics",
       {scene(R"({"name": "A", "components": [{"type": "Body", "mass": 3.4e38}]})")},
       {"scenes/s.json", "A", "Body.mass", "from 1 to 1,000,000 kg"}},
      // Coins that content gives: a price or a reward out of the game's range.
      {"a price below zero, which would pay for buying",
       {scene(R"({"name": "A", "scripts": [{"type": "Garage", "fiyat": -5000}]})")},
       {"scenes/s.json", "A", "Garage.fiyat", "from 0 to 1,000,000,000 coins"}},
      {"the lowest integer as a price",
       {scene(R"({"name": "A", "scripts": [{"type": "Garage", "fiyatCharacter": -2147483648}]})")},
       {"scenes/s.json", "A", "Garage.fiyatCharacter", "from 0 to 1,000,000,000 coins"}},
      {"a reward past a billion",
       {scene(
           R"({"name": "A", "scripts": [{"type": "Checkpoint1", "VerilecekCoin": 1000000001}]})")},
       {"scenes/s.json", "A", "Checkpoint1.VerilecekCoin", "from 0 to 1,000,000,000 coins"}},
      {"a negative mass",
       {scene(R"({"name": "A", "components": [{"type": "Body", "mass": -1}]})")},
       {"scenes/s.json", "A", "Body.mass", "must be 0 (a body that does not move) or"}},
      {"a drag beyond reason",
       {scene(R"({"name": "A", "components": [{"type": "Body", "angularDrag": 1e9}]})")},
       {"scenes/s.json", "A", "Body.angularDrag", "from 0 to 1,000 per second"}},
      {"a box too thin",
       {scene(R"({"name": "A", "components": [{"type": "BoxCollider", "size": [1, 1e-5, 1]}]})")},
       {"scenes/s.json", "A", "BoxCollider.size", "from 0.001 to 10,000 m"}},
      {"a sphere too large",
       {scene(R"({"name": "A", "components": [{"type": "SphereCollider", "radius": 2e4}]})")},
       {"scenes/s.json", "A", "SphereCollider.radius", "from 0.001 to 10,000 m"}},
      {"a negative capsule height",
       {scene(R"({"name": "A", "components": [{"type": "CapsuleCollider", "height": -1}]})")},
       {"scenes/s.json", "A", "CapsuleCollider.height", "from 0.001 to 10,000 m"}},
      // Keys written twice in one JSON object, which JSON would let the last one win.
      {"a component type written twice",
       {scene(R"({"name": "A", "components": [{"type": "Text", "type": "Image"}]})")},
       {"scenes/s.json", "A", "components[0].type", "written twice in one object"}},
      {"two positions",
       {scene(R"({"name": "A", "children": [{"name": "B", "position": [0, 0, 0],
                   "position": [1, 1, 1]}]})")},
       {"scenes/s.json", "A/B", "position", "written twice in one object"}},
      {"a script field written twice",
       {scene(holder(R"("speed": 1, "speed": 2)"))},
       {"scenes/s.json", "A", "scripts[0].speed", "written twice"}},
      {"a build list key written twice",
       {{"build.json", R"({"scenes": [{"name": "S", "file": "s.json", "file": "t.json"}]})"}},
       {"build.json", "", "scenes[0].file", "written twice"}},
      {"an animation event on a clip the player lacks",
       {scene(R"({"name": "A", "components": [{"type": "AnimationPlayer",
                   "clips": ["Bariyer"], "lengths": [1], "eventClips": ["Bariyerr"],
                   "eventTimes": [0.5]}]})")},
       {"scenes/s.json", "A", "AnimationPlayer.events",
        "0 events, 1 event clips and 1 event times"}},
      {"unknown script type",
       {scene(R"({"name": "A", "scripts": [{"type": "Nope"}]})")},
       {"scenes/s.json", "A", "scripts[0].type", "unknown script type 'Nope'"}},
      {"unknown component type",
       {scene(R"({"name": "A", "components": [{"type": "Nope"}]})")},
       {"scenes/s.json", "A", "components[0].type", "unknown component type 'Nope'"}},
      {"component without a type",
       {scene(R"({"name": "A", "components": [{"text": "x"}]})")},
       {"scenes/s.json", "A", "components[0].type", "required field missing"}},
      {"unknown script field",
       {scene(holder(R"("speeed": 1)"))},
       {"scenes/s.json", "A", "LoaderHolder.speeed",
        "unknown field of script LoaderHolder; its fields are speed, sound, panel, enabled, "
        "label, offset, point, target, text, texts, flag, count, tint, numbers"}},
      {"unknown component field",
       {scene(R"({"name": "A", "components": [{"type": "Text", "txt": "x"}]})")},
       {"scenes/s.json", "A", "Text.txt", "unknown field of component Text"}},
      {"unknown object field",
       {scene(R"({"name": "A", "colour": 1})")},
       {"scenes/s.json", "A", "colour", "unknown field"}},
      // Wrong value types.
      {"string for a number",
       {scene(holder(R"("speed": "fast")"))},
       {"scenes/s.json", "A", "LoaderHolder.speed", "expected number, found string"}},
      {"fraction for an integer",
       {scene(holder(R"("count": 1.5)"))},
       {"scenes/s.json", "A", "LoaderHolder.count", "expected integer, found 1.5"}},
      {"two numbers for a vector of three",
       {scene(holder(R"("point": [1, 2])"))},
       {"scenes/s.json", "A", "LoaderHolder.point", "expected vector [x, y, z], found array"}},
      {"five numbers for a colour",
       {scene(holder(R"("tint": [1, 1, 1, 1, 1])"))},
       {"scenes/s.json", "A", "LoaderHolder.tint", "expected colour [r, g, b, a]"}},
      {"number too large for a float",
       {scene(holder(R"("speed": 1e300)"))},
       {"scenes/s.json", "A", "LoaderHolder.speed", "number out of range"}},
      {"list element of the wrong type",
       {scene(holder(R"("numbers": [1, "two"])"))},
       {"scenes/s.json", "A", "LoaderHolder.numbers[1]", "expected integer, found string"}},
      {"enabled that is not a bool",
       {scene(holder(R"("enabled": "yes")"))},
       {"scenes/s.json", "A", "LoaderHolder.enabled", "expected bool, found string"}},
      {"position that is not a vector",
       {scene(R"({"name": "A", "position": "here"})")},
       {"scenes/s.json", "A", "position", "expected vector [x, y, z], found string"}},
      {"object without a name",
       {scene(R"({"name": "A", "children": [{"tag": "T"}]})")},
       {"scenes/s.json", "A/children[0]", "name", "required field missing"}},
      {"name with a slash",
       {scene(R"({"name": "A/B"})")},
       {"scenes/s.json", "objects[0]", "name", "cannot contain '/'"}},
      {"name with a newline",
       {scene(R"({"name": "A\nB"})")},
       {"scenes/s.json", "objects[0]", "name", "cannot contain a control character"}},
      {"name with a NUL",
       {scene(R"({"name": "A", "children": [{"name": "B\u0000"}]})")},
       {"scenes/s.json", "A/children[0]", "name", "cannot contain a control character"}},
      {"name that is a path step",
       {scene(R"({"name": "."})")},
       {"scenes/s.json", "objects[0]", "name", "a name cannot be '.'"}},
      {"name that is the parent step",
       {scene(R"({"name": "A", "children": [{"name": ".."}]})")},
       {"scenes/s.json", "A/children[0]", "name", "a name cannot be '..'"}},
      {"child that is not an object",
       {scene(R"({"name": "A", "children": [5]})")},
       {"scenes/s.json", "A", "children[0]", "expected object, found number"}},
      {"number for a reference",
       {scene(holder(R"("target": 3)"))},
       {"scenes/s.json", "A", "LoaderHolder.target", "expected path of an object, or null"}},
      {"negative component slot",
       {scene(holder(R"("sound": {"path": "A", "slot": -1})"))},
       {"scenes/s.json", "A", "LoaderHolder.sound.slot", "cannot be negative"}},
      // References.
      {"path that resolves to nothing",
       {scene(holder(R"("target": "Nowhere")"))},
       {"scenes/s.json", "A", "LoaderHolder.target", "path 'Nowhere' resolves to nothing"}},
      {"path that ends below an existing object",
       {scene(kSpeakerB + "," + holder(R"("target": "B/C")"))},
       {"scenes/s.json", "A", "LoaderHolder.target", "path 'B/C' resolves to nothing"}},
      {"object without the referred component",
       {scene(kSpeakerB + "," + holder(R"("text": "B")"))},
       {"scenes/s.json", "A", "LoaderHolder.text", "object 'B' has no UI text"}},
      {"component slot past the last one",
       {scene(kSpeakerB + "," + holder(R"("sound": {"path": "B", "slot": 1})"))},
       {"scenes/s.json", "A", "LoaderHolder.sound", "object 'B' has no sound source in slot 1"}},
      {"object with another script than the referred one",
       {scene(holder(R"("panel": "A")"))},
       {"scenes/s.json", "A", "LoaderHolder.panel", "object 'A' has no script LoaderPanel"}},
      {"missing element of a list of references",
       {scene(holder(R"("texts": ["A"])"))},
       {"scenes/s.json", "A", "LoaderHolder.texts[0]", "object 'A' has no UI text"}},
      {"'./' path outside a prefab",
       {scene(holder(R"("target": "./A")"))},
       {"scenes/s.json", "A", "LoaderHolder.target", "only for prefabs"}},
      // Bindings.
      {"binding to an unknown action",
       {scene(kPanelMenu + "," +
              clicker(R"({"target": "Menu", "script": "LoaderPanel", "action": "Explode"})"))},
       {"scenes/s.json", "Button", "Button.onClick[0].action",
        "unknown action 'Explode' of script LoaderPanel"}},
      {"binding to an unknown script type",
       {scene(kPanelMenu + "," +
              clicker(R"({"target": "Menu", "script": "Nope", "action": "Pause"})"))},
       {"scenes/s.json", "Button", "Button.onClick[0].script", "unknown script type 'Nope'"}},
      {"binding target with another script only",
       {scene(holder(R"("count": 1)") + "," +
              clicker(R"({"target": "A", "script": "LoaderPanel", "action": "Pause"})"))},
       {"scenes/s.json", "Button", "Button.onClick[0].target",
        "object 'A' has no script LoaderPanel"}},
      {"binding target that resolves to nothing",
       {scene(clicker(R"({"target": "Gone", "script": "LoaderPanel", "action": "Pause"})"))},
       {"scenes/s.json", "Button", "Button.onClick[0].target", "path 'Gone' resolves to nothing"}},
      {"binding without an action",
       {scene(kPanelMenu + "," + clicker(R"({"target": "Menu", "script": "LoaderPanel"})"))},
       {"scenes/s.json", "Button", "Button.onClick[0].action", "required field missing"}},
      {"binding list that is not a list",
       {scene(R"({"name": "Button", "components": [{"type": "Button", "onClick": {}}]})")},
       {"scenes/s.json", "Button", "Button.onClick", "expected list of bindings"}},
      // Prefabs and overrides.
      {"missing prefab file",
       {scene(R"({"prefab": "prefabs/none.json", "name": "P"})")},
       {"scenes/s.json", "P", "prefab", "missing file 'prefabs/none.json'"}},
      {"prefab outside the content folder",
       {scene(R"({"prefab": "../outside.json"})")},
       {"scenes/s.json", "objects[0]", "prefab", "not a file inside the content folder"}},
      {"fault inside a prefab, named with the instance's path",
       {{"prefabs/p.json",
         R"({"name": "Root", "scripts": [{"type": "LoaderHolder", "speed": ""}]})"},
        scene(R"({"name": "Cars", "children": [{"prefab": "prefabs/p.json", "name": "P"}]})")},
       {"prefabs/p.json", "Cars/P", "LoaderHolder.speed", "expected number, found string"}},
      {"'./' path inside a prefab that resolves to nothing",
       {{"prefabs/p.json",
         R"({"name": "Root", "scripts": [{"type": "LoaderHolder", "target": "./No"}]})"},
        scene(R"({"prefab": "prefabs/p.json", "name": "P"})")},
       {"prefabs/p.json", "P", "LoaderHolder.target", "path './No' resolves to nothing"}},
      {"override of a missing object",
       {kWheelPrefab, scene(R"({"prefab": "prefabs/p.json", "name": "P",
                               "overrides": {"Tyre": {"active": false}}})")},
       {"scenes/s.json", "P", "overrides", "no object 'Tyre' in the prefab"}},
      {"override of a missing component",
       {kWheelPrefab, scene(R"({"prefab": "prefabs/p.json", "name": "P",
                   "overrides": {"Wheel": {"components": {"Text": {"text": "x"}}}}})")},
       {"scenes/s.json", "P/Wheel", "Text", "no component 'Text' on this object"}},
      {"override of a second component where there is one",
       {kWheelPrefab, scene(R"({"prefab": "prefabs/p.json", "name": "P",
                               "components": {"SoundSource#1": {"loop": true}}})")},
       {"scenes/s.json", "P", "SoundSource#1", "no component 'SoundSource#1'"}},
      {"override value of the wrong type",
       {kWheelPrefab, scene(R"({"prefab": "prefabs/p.json", "name": "P",
                   "overrides": {"Wheel": {"scripts": {"LoaderHolder": {"count": "x"}}}}})")},
       {"scenes/s.json", "P/Wheel", "LoaderHolder.count", "expected integer, found string"}},
      {"fault in a variant's override, named with the outer instance's path",
       {kWheelPrefab,
        {"prefabs/v.json",
         R"({"prefab": "prefabs/p.json", "name": "V", "overrides": {"Wheel": {"tag": 5}}})"},
        scene(R"({"prefab": "prefabs/v.json", "name": "Outer"})")},
       {"prefabs/v.json", "Outer/Wheel", "tag", "expected string, found number"}},
      {"override with an unknown key",
       {kWheelPrefab, scene(R"({"prefab": "prefabs/p.json", "name": "P",
                               "overrides": {"Wheel": {"children": []}}})")},
       {"scenes/s.json", "P/Wheel", "children", "unknown field of an override"}},
      // Shared looks.
      {"mesh in a material that does not exist",
       {kRedMaterial, scene(R"({"name": "A", "components": [
           {"type": "Mesh", "shape": "box", "material": "Blue"}]})")},
       {"scenes/s.json", "A", "Mesh.material", "no material is called 'Blue'"}},
      {"mesh of a model that does not exist",
       {kRedMaterial, scene(R"({"name": "A", "components": [{"type": "Mesh", "model": "car"}]})")},
       {"scenes/s.json", "A", "Mesh.model", "no model is called 'car'"}},
      {"mesh of an unknown shape",
       {kRedMaterial, scene(R"({"name": "A", "components": [
           {"type": "Mesh", "shape": "cone", "material": "Red"}]})")},
       {"scenes/s.json", "A", "Mesh.shape", "no shape is called 'cone'"}},
      {"mesh naming both a shape and a model",
       {kRedMaterial, scene(R"({"name": "A", "components": [
           {"type": "Mesh", "shape": "box", "model": "car", "material": "Red"}]})")},
       {"scenes/s.json", "A", "Mesh.shape", "either a shape or a model"}},
      {"material with a colour of the wrong type",
       {{"materials.json", R"({"Red": {"color": "red"}})"}, scene("")},
       {"materials.json", "", "Red.color", "expected colour"}},
      {"model part in a material that does not exist",
       {kRedMaterial,
        {"models/car.json", R"({"parts": [{"shape": "box", "material": "Red"},
                                          {"shape": "box", "material": "Green"}]})"},
        scene("")},
       {"models/car.json", "", "parts[1].material", "no material is called 'Green'"}},
      {"light of an unknown kind",
       {scene(R"({"name": "A", "components": [{"type": "Light", "kind": "laser"}]})")},
       {"scenes/s.json", "A", "Light.kind", "a light is a \"sun\""}},
      // The build list.
      {"missing scene file",
       {},
       {"build.json", "", "scenes[0].file", "missing file 'scenes/s.json'"}},
      {"scene name not in the build list",
       {scene("")},
       {"build.json", "", "", "scene 'Nope' is not in the build list"},
       "Nope"},
      {"build list that is not JSON",
       {{"build.json", "{"}},
       {"build.json", "", "", "bad JSON at line 1"}},
      {"build list naming a scene twice",
       {{"build.json",
         R"({"scenes": [{"name": "S", "file": "a.json"}, {"name": "S", "file": "b.json"}]})"}},
       {"build.json", "", "scenes[1].name", "scene 'S' is listed twice"}},
      {"build list naming no scene",
       {{"build.json", R"({"scenes": []})"}},
       {"build.json", "", "scenes", "names no scene"}},
      {"execution order that is not an integer",
       {{"build.json",
         R"({"scenes": [{"name": "S", "file": "s.json"}], "executionOrder": {"LoaderPanel": 0.5}})"}},
       {"build.json", "", "executionOrder.LoaderPanel", "expected integer, found 0.5"}},
  };
  // The list is a static local, built on the first call and shared afterwards, so callers get a
  // reference and copy the parts they want to change.
  return cases;
}

// The first error of loading the scene: the build list's, or the scene's.
ContentError firstError(Content& content, std::string_view sceneName) {
  // A faulty build list is returned at once, because without it prepare has no scene names to look
  // up.
  if (auto error = content.loadBuildList()) return *error;
  ContentError error;
  // Broken content must give no document. If prepare accepts it, this records a failure and error
  // stays as it was constructed, so the callers' comparisons fail as well.
  EXPECT_EQ(content.prepare(sceneName, error), nullptr);
  return error;
}

TEST(BrokenContent, EachFaultNamesFileObjectAndField) {
  // Content is used on its own below, so an engine has to exist first to make component types such
  // as Text known. Without it those cases would report an unknown component type instead of the
  // fault they are about. The engine itself loads nothing.
  TestEngine registersComponentTypes;
  for (const BrokenCase& c : brokenCases()) {
    SCOPED_TRACE(c.what);
    // Every case gets its own folder and its own Content, so neither files nor loaded state pass
    // from one case to the next.
    TempContent dir(withBuildList(c.files));
    Content content(dir.dir());
    ContentError error = firstError(content, c.scene);
    // File, path and field have to match exactly, since they lead a content author to the fault.
    // The message is matched in part, so its wording can grow without breaking the cases.
    EXPECT_EQ(error.file, c.expected.file);
    EXPECT_EQ(error.objectPath, c.expected.objectPath);
    EXPECT_EQ(error.field, c.expected.field);
    EXPECT_THAT(error.message, HasSubstr(c.expected.message));
  }
}

// Only regular files are content: a pipe or a folder in a file's place is refused at once (a pipe
// read as a file would wait for a writer for ever).
TEST(BrokenContent, OnlyRegularFilesAreRead) {
  TestEngine registersComponentTypes;
  for (bool pipe : {true, false}) {
    SCOPED_TRACE(pipe ? "a pipe" : "a folder");
    TempContent dir(withBuildList({scene(R"({"prefab": "prefabs/p.json", "name": "P"})")}));
    // TempContent created only the folders of the files it was given, and here that is scenes. The
    // pipe needs its parent folder to exist.
    std::filesystem::create_directories(dir.dir() / "prefabs");
    std::filesystem::path prefab = dir.dir() / "prefabs" / "p.json";
    if (pipe) {
      // A failure to create the pipe ends the test, because the load would then report a missing
      // file and not the kind of file under test.
      ASSERT_EQ(mkfifo(prefab.c_str(), 0600), 0);
    } else {
      std::filesystem::create_directory(prefab);
    }
    Content content(dir.dir());
    ContentError error = firstError(content, "S");
    // The fault is charged to the field that names the file, so it reads as a mistake in the
    // scene's prefab reference.
    EXPECT_EQ(error.field, "prefab");
    EXPECT_THAT(error.message, HasSubstr("'prefabs/p.json' is not a regular file"));
  }
}

TEST(BrokenContent, PrefabCyclesAreFaults) {
  struct Case {
    const char* what;
    Files prefabs;
    ContentError expected;
  };
  // In the second case the path grows with each step: A is the instance of a.json, A/B that of
  // b.json, and A/B/Again asks for a.json while it is still open. The error names b.json, the file
  // with the reference that closes the circle. In the first case the root is itself the instance,
  // so the path stays at A.
  const Case cases[] = {
      {"a prefab whose root is an instance of itself",
       {{"prefabs/a.json", R"({"prefab": "prefabs/a.json"})"}},
       {"prefabs/a.json", "A", "prefab", "prefab cycle: prefabs/a.json -> prefabs/a.json"}},
      {"two prefabs holding each other",
       {{"prefabs/a.json",
         R"({"name": "RootA", "children": [{"prefab": "prefabs/b.json", "name": "B"}]})"},
        {"prefabs/b.json",
         R"({"name": "RootB", "children": [{"prefab": "prefabs/a.json", "name": "Again"}]})"}},
       {"prefabs/b.json", "A/B/Again", "prefab",
        "prefab cycle: prefabs/a.json -> prefabs/b.json -> prefabs/a.json"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Files files = c.prefabs;
    files.push_back(scene(R"({"prefab": "prefabs/a.json", "name": "A"})"));
    TempContent dir(withBuildList(files));
    Content content(dir.dir());
    ContentError error = firstError(content, "S");
    // Compares the whole text, so the complete chain of files in the message must match, not just
    // a part of it.
    EXPECT_EQ(error.text(), c.expected.text());
  }
}

TEST(BrokenContent, PrefabFanOutIsBounded) {
  // Six levels of ten instances each would make a million objects.
  Files files;
  // Files f0 to f5 each hold ten instances of the next one. With the roots counted this would be 1
  // + 10 + 100 and so on up to 1,000,000, or 1,111,111 objects from seven small files.
  for (int level = 0; level < 6; ++level) {
    std::string children;
    for (int i = 0; i < 10; ++i)
      children += std::string(i ? "," : "") + R"({"prefab": "prefabs/f)" +
                  std::to_string(level + 1) + R"(.json"})";
    files.push_back({"prefabs/f" + std::to_string(level) + ".json",
                     R"({"name": "F", "children": [)" + children + "]}"});
  }
  // Ends the chain with a plain object, so there is neither a cycle nor a missing file. With only
  // seven levels the depth limits stay out of reach as well, which leaves the number of objects as
  // the one thing to refuse.
  files.push_back({"prefabs/f6.json", R"({"name": "Leaf"})"});
  files.push_back(scene(R"({"prefab": "prefabs/f0.json"})"));
  TempContent dir(withBuildList(files));
  Content content(dir.dir());
  EXPECT_THAT(firstError(content, "S").message, HasSubstr("objects in the scene"));
}

TEST(BrokenContent, NestingThroughPrefabsIsBounded) {
  struct Case {
    const char* what;
    // The length of the chain: files n0 to n(files - 1) each refer to the next one, and the last
    // of them refers to the leaf.
    int files;
    // Writes the JSON of one prefab that refers to file number next. A plain function pointer is
    // enough because the lambdas below capture nothing.
    std::string (*prefab)(int next);
    const char* message;
  };
  // The first chain is 40 prefabs long, past the limit of 32. The second has only ten, which that
  // limit allows, but 25 objects in each make 250 levels, past the limit of 200. A single file of
  // it nests about 50 JSON levels, well under the 100 allowed, so the intended limit is the one
  // that is hit.
  const Case cases[] = {
      {"prefabs as each other's roots", 40,
       [](int next) { return R"({"prefab": "prefabs/n)" + std::to_string(next) + R"(.json"})"; },
       "prefabs nested deeper than 32"},
      {"objects 25 deep in each of ten prefabs", 10,
       [](int next) {
         // Every level opens an object and its list of children and gets a matching end, so the
         // instance placed in the middle sits 25 objects deep and the text stays valid JSON.
         std::string open, close;
         for (int i = 0; i < 25; ++i) open += R"({"name": "N", "children": [)", close += "]}";
         return open + R"({"prefab": "prefabs/n)" + std::to_string(next) + R"(.json"})" + close;
       },
       "objects nested deeper than 200 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Files files = {scene(R"({"prefab": "prefabs/n0.json", "name": "Top"})"),
                   {"prefabs/n" + std::to_string(c.files) + ".json", R"({"name": "Leaf"})"}};
    // Passing i + 1 links each file to its successor. With 40 files n39 refers to n40, the leaf
    // written above, so the chain ends without a missing file.
    for (int i = 0; i < c.files; ++i)
      files.push_back({"prefabs/n" + std::to_string(i) + ".json", c.prefab(i + 1)});
    TempContent dir(withBuildList(files));
    Content content(dir.dir());
    EXPECT_THAT(firstError(content, "S").message, HasSubstr(c.message));
  }
}

TEST(BrokenContent, AFailedBuildListKeepsThePreviousOne) {
  // No scene file is written, and loading the build list must still succeed: a missing scene file
  // is reported by prepare, not here.
  TempContent dir(withBuildList({}));
  Content content(dir.dir());
  ASSERT_FALSE(content.loadBuildList());
  // Valid JSON of the wrong shape, so the fault is found while the list is being read and not by
  // the parser.
  dir.write("build.json", R"({"scenes": 3})");
  ASSERT_TRUE(content.loadBuildList());
  // The names of the first load must still be there. A loader that emptied its list before
  // checking the new one would fail here.
  EXPECT_EQ(content.buildList().names, std::vector<std::string>{"S"});
}

TEST(BuildConfiguration, TextsByNameAndFaultsNamingTheKey) {
  struct Case {
    const char* config;  // nullptr: no config.json at all
    // What the error must say. An empty message means that loading has to succeed.
    std::string field, message;
  };
  // Covers a folder without the file, a good file, a value of the wrong type, a file whose top
  // level is not an object, and text that breaks off. Only the wrong value can name a key, so the
  // field is empty for the other two faults.
  const Case cases[] = {
      {nullptr, "", ""},
      {R"({"storeHost": "store.example", "developerId": "Devriye Games"})", "", ""},
      {R"({"storeHost": "store.example", "developerId": 7})", "developerId",
       "expected string, found number"},
      {R"(["storeHost"])", "", "expected object of name -> text"},
      {"{\"storeHost\": ", "", "bad JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config ? c.config : "no file");
    Files files;
    // For the null case nothing is written, because a missing config.json is allowed and an empty
    // file would be a different case.
    if (c.config) files.push_back({"config.json", c.config});
    TempContent dir(withBuildList(files));
    Content content(dir.dir());
    auto error = content.loadConfig();
    if (c.message.empty()) {
      EXPECT_FALSE(error) << error->text();
      // Without the file every name reads as an empty text, and so does a name that the file does
      // not contain. Callers therefore cannot tell the two apart by the value.
      EXPECT_EQ(content.config("storeHost"), c.config ? "store.example" : "");
      EXPECT_EQ(content.config("nothing"), "");
      continue;
    }
    // Fatal, because the lines below look into the error.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->file, "config.json");
    EXPECT_EQ(error->field, c.field);
    EXPECT_THAT(error->message, HasSubstr(c.message));
  }
}

// Each `marked` value of this scene is replaced in turn by values of every JSON type: whatever
// prepare accepts must instantiate, and whatever it refuses must be reported with a file.
const char* kMarkedScene = R"({"objects": [
  {"name": `"A"`, "tag": `"T"`, "active": `true`, "position": `[1, 2, 3]`,
   "rotation": `[0, 90, 0]`, "scale": `[1, 1, 1]`,
   "components": [{"type": `"SoundSource"`, "clip": `"click"`, "volume": `0.5`},
                  {"type": "Button", "onClick": [{"target": `"M"`,
                   "script": `"LoaderPanel"`, "action": `"Pause"`}]}],
   "scripts": [{"type": `"LoaderHolder"`, "enabled": `true`, "speed": `1`, "count": `2`,
                "offset": `[1, 2]`, "tint": `[1, 0, 0]`, "target": `"M"`,
                "sound": `{"path": "A", "slot": 0}`, "panel": `"M"`, "texts": `["A/L"]`,
                "numbers": `[1]`}],
   "children": `[{"name": "L", "components": [{"type": "Text"}]}]`},
  {"name": "M", "scripts": `[{"type": "LoaderPanel"}]`},
  {"prefab": `"prefabs/p.json"`, "name": `"P"`, "scripts": `{"LoaderHolder": {"count": 1}}`,
   "overrides": `{"W": {"position": [1, 1, 1]}}`}
]})";

// Fits the instance "P" in the scene above: the script is what its LoaderHolder override changes,
// and the child W is what its overrides name. The path ./W starts at the instance, so it leads to
// P/W.
const char* kMarkedPrefab =
    R"({"name": "Root", "scripts": [{"type": "LoaderHolder", "target": "./W"}],
        "children": [{"name": "W"}]})";

// Several values share a JSON type but take different ways through the loader: 1e300 fits a double
// but not a float, "./W" is a path only prefabs may use, ["M"] is a list holding a reference, and
// {"path": "M"} is a reference without a slot.
const char* kEveryType[] = {
    "null",     "true", "-1",        "1.5",      "1e300", R"("")",           R"("x")",
    R"("./W")", "[]",   "[1, 2, 3]", R"(["M"])", "{}",    R"({"path": "M"})"};

// The scene with the `marked` value at `slot` replaced, every other one kept.
std::string withSlot(std::size_t slot, const char* value) {
  // Copies the scene without its marks. For slot 0 and the value null, the start "name": `"A"`
  // becomes "name": null while all other marked values are copied as they are. A slot past the
  // last one replaces nothing and gives the plain scene.
  std::string text, scene = kMarkedScene;
  // at is where the text not yet copied begins, and index is the number of the marked value the
  // loop has reached.
  std::size_t at = 0, index = 0;
  for (std::size_t open; (open = scene.find('`', at)) != std::string::npos; ++index) {
    // Marks come in pairs and the scene must not use the character for anything else. An odd one
    // would leave no closing mark to find.
    std::size_t close = scene.find('`', open + 1);
    text += scene.substr(at, open - at);
    // Only the inner text is taken, without either mark: open + 1 skips the first, and the length
    // stops just before the second.
    text += index == slot ? value : scene.substr(open + 1, close - open - 1);
    at = close + 1;
  }
  return text + scene.substr(at);
}

TEST(BrokenContent, ValuesOfEveryTypeInEveryPlaceNeverCrash) {
  // Two marks make one value, hence the half. The scene has 29 marked values, and with the 13
  // replacements the test loads 377 scenes. New marks are picked up by themselves.
  std::size_t slots = std::count(kMarkedScene, kMarkedScene + std::strlen(kMarkedScene), '`') / 2;
  TempContent dir(
      withBuildList({{"prefabs/p.json", kMarkedPrefab}, {"scenes/s.json", withSlot(slots, "")}}));
  // One engine serves all rounds, so a scene is also loaded on top of whatever the round before
  // left in the world.
  TestEngine engine(dir.dir());
  // The unchanged scene has to load first. If it were faulty itself, every round below would be
  // refused for that reason and prove nothing about the replaced value.
  auto error = load(engine, "S");
  ASSERT_FALSE(error) << error->text();
  for (std::size_t slot = 0; slot < slots; ++slot) {
    for (const char* value : kEveryType) {
      SCOPED_TRACE("slot " + std::to_string(slot) + " = " + value);
      dir.write("scenes/s.json", withSlot(slot, value));
      if (auto error = load(engine, "S")) {
        // Only the file and the message are required, since a fault found before any object is
        // known has no object path to give.
        EXPECT_FALSE(error->file.empty());
        EXPECT_FALSE(error->message.empty());
      } else {
        // The name of M is not marked, so it is present in every accepted scene, and finding it
        // shows that the world was really built.
        EXPECT_TRUE(engine.world().findAny("M"));
      }
    }
  }
}

// --- errors and dumps ------------------------------------------------------------------------

TEST(ContentErrorText, NamesWhatIsKnown) {
  // An empty object path or field is left out together with its label and comma, so no message
  // shows a pair of empty quotes.
  EXPECT_EQ((ContentError{"s.json", "A/B", "Text.text", "bad"}.text()),
            "s.json: object 'A/B', field 'Text.text': bad");
  EXPECT_EQ((ContentError{"s.json", "A", "", "bad"}.text()), "s.json: object 'A': bad");
  EXPECT_EQ((ContentError{"build.json", "", "scenes", "bad"}.text()),
            "build.json: field 'scenes': bad");
  EXPECT_EQ((ContentError{"s.json", "", "", "bad"}.text()), "s.json: bad");
}

TEST(SceneDump, ObjectsWithTheirPartsInAFixedOrder) {
  TempContent dir(withBuildList({scene(
      R"({"name": "A", "position": [1.1, 0, -2], "rotation": [0, 90, 0],
          "components": [{"type": "Text", "text": "hi", "color": [1, 0.5, 0]}],
          "scripts": [{"type": "LoaderPanel", "title": "t", "next": "A/B"}],
          "children": [{"name": "B", "tag": "Inner", "active": false}]})")}));
  // The engine is built on the folder above and must stay alive for all the dumps, which read from
  // its world.
  TestEngine engine(dir.dir());
  ASSERT_FALSE(load(engine, "S"));
  World& world = engine.world();
  // The scene gives B no pose, so its own would be zero; the values are those of its parent A. The
  // rotation appears as angles in degrees, just as content writes it, and 1.1 is printed in its
  // short form although no float holds it exactly.
  const char* expectedB = R"({
  "path": "A/B",
  "name": "B",
  "tag": "Inner",
  "active": false,
  "activeInHierarchy": false,
  "position": [
    1.1,
    0,
    -2
  ],
  "rotation": [
    0,
    90,
    0
  ],
  "scale": [
    1,
    1,
    1
  ],
  "components": [],
  "scripts": [],
  "children": []
})";
  // Compared as a whole, so the order of the keys, the indentation and the empty lists are all
  // part of what the dump promises.
  EXPECT_EQ(dumpJson(world.findAny("A/B")), expectedB) << "poses are the world's";
  std::string a = dumpJson(world.findAny("A"));
  EXPECT_THAT(a, HasSubstr("\"position\": [\n    1.1,\n    0,\n    -2\n  ]"));
  EXPECT_THAT(a, HasSubstr("\"rotation\": [\n    0,\n    90,\n    0\n  ]"));
  // The line breaks and spaces inside the raw text belong to the match, so this also checks how
  // deep a component is indented. The match stops at the opening bracket and leaves the colour's
  // numbers out.
  EXPECT_THAT(a, HasSubstr(R"("type": "Text",
      "text": "hi",
      "color": [)"));
  // The reference next is dumped as the path of its object, the same form content uses to write
  // it.
  EXPECT_THAT(a, HasSubstr(R"("type": "LoaderPanel",
      "enabled": true,
      "fields": {
        "title": "t",
        "next": "A/B"
      })"));
  // An empty handle gives the JSON value null, so a lookup that found nothing can be dumped
  // without a check.
  EXPECT_EQ(dumpJson(SceneObject{}), "null");
  std::string whole = dumpSceneJson("S");
  EXPECT_THAT(whole,
              HasSubstr("\"scene\": \"S\",\n  \"objects\": [\n    {\n      \"path\": \"A\""));
}

// A kinematic body content wrote and one a rule froze read apart in the dump.
TEST(SceneDump, ABodyShowsWhetherARuleFrozeIt) {
  TempContent dir(withBuildList({scene(
      R"({"name": "A", "children": [
          {"name": "Parked", "components": [{"type": "Body", "kinematic": true}]},
          {"name": "Car", "components": [{"type": "Body"}]}]})")}));
  TestEngine engine(dir.dir());
  ASSERT_FALSE(load(engine, "S"));
  World& world = engine.world();
  // Dumps the object anew on each call, so it shows the state at that moment. Each object asked
  // for has a body as its only component, which makes components[0] the right entry.
  auto frozen = [&](const char* path) {
    auto body = nlohmann::json::parse(dumpJson(world.findAny(path)))["components"][0];
    return std::make_pair(body["kinematic"].get<bool>(), body["frozenByRule"].get<bool>());
  };
  // Kinematic comes from the scene here, so it is true while the mark for a rule stays false.
  EXPECT_EQ(frozen("A/Parked"), std::make_pair(true, false));
  EXPECT_EQ(frozen("A/Car"), std::make_pair(false, false));
  // The same switch made at run time sets both values. Together with the check on Parked this
  // shows that the dump can tell who stopped a body, which the kinematic value alone could not.
  world.findAny("A/Car").body().setKinematic(true);
  EXPECT_EQ(frozen("A/Car"), std::make_pair(true, true));
  // Releasing the body must clear the mark too, or the car would go on being reported as frozen
  // while it moves freely.
  world.findAny("A/Car").body().setKinematic(false);
  EXPECT_EQ(frozen("A/Car"), std::make_pair(false, false));
}

}  // namespace
}  // namespace dv::engine
