// The console language: how lines split into words, what each command does to a small scene, the
// messages of expectations that hold, fail or cannot run, and the devriye executable's exit codes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/console/console.h"
#include "app/console/tokenizer.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_system.h"
#include "platform/components.h"
#include "platform/fields.h"
#include "platform/runtime.h"

namespace dv {
namespace {

namespace fs = std::filesystem;
using console::Result;
using Kind = console::Result::Kind;
using Words = std::vector<std::string>;

// Keeps what the console did to it where the tests can read it back.
class ConsoleProbe : public SceneScript {
 public:
  // In the fixture scene "Main" the copy on Probe starts at 2 and the one on Hidden/Inner at 0, so
  // tests compare with 3 or 1 after a single bump.
  int count = 0;
  bool flag = false;
  std::string label;
  Vec3 offset;
  SceneObject target;
  UiText caption;
  // Counted in C++ and left out of describe(), so tests read these through probe() and not with
  // `expect field`.
  int presses = 0, releases = 0;
  // Sums the x part of each drag step, so the total is the same however many steps the pointer
  // takes to cover the distance.
  float dragged = 0;

  // The click of Canvas/Button ends up here on the object Probe: tests see its count go from 2 to
  // 3 once the button is released.
  void bump() { ++count; }
  void say() { Log::write("probe says merhaba"); }
  // Asks for a scene that the fixture's build list does not have, so that calling this action must
  // come back as a content error and leave "Main" loaded.
  void wander() { Scenes::loadAsync("Elsewhere"); }
  void onPress(const Pointer&) override { ++presses; }
  void onRelease(const Pointer&) override { ++releases; }
  void onDragMove(const Pointer& p) override { dragged += p.delta.x; }

  // The names given here are the ones the console accepts after the script's type name. `fly` and
  // `speed` are absent on purpose: the error tests rely on them being unknown. `enabled` is not
  // listed either, yet `expect field` must still answer for it.
  static void describe(Describe<ConsoleProbe>& d) {
    d.field("count", &ConsoleProbe::count)
        .field("flag", &ConsoleProbe::flag)
        .field("label", &ConsoleProbe::label)
        .field("offset", &ConsoleProbe::offset)
        .field("target", &ConsoleProbe::target)
        .field("caption", &ConsoleProbe::caption)
        .action("bump", &ConsoleProbe::bump)
        .action("say", &ConsoleProbe::say)
        .action("wander", &ConsoleProbe::wander);
  }
};
DV_SCRIPT(ConsoleProbe);

TEST(ConsoleTokenizerTest, SplitsWordsQuotesAndComments) {
  struct Case {
    const char* line;
    Words words;
  };
  // A backslash escapes only inside quotes, so C:\dir keeps its own. A # opens a comment only
  // where a word could start: a#b stays one word, `3<tab>#x` gives just 3, and a # between quotes
  // is text. A pair of quotes with nothing inside is still a word, an empty one, which is how a
  // command is given an empty text.
  const Case cases[] = {
      {"load Menu", {"load", "Menu"}},
      {"  frames \t 3  \r", {"frames", "3"}},
      {R"(setstr Ad "Şoför Ali")", {"setstr", "Ad", "Şoför Ali"}},
      {R"(type F "say \"hi\" \\ ok")", {"type", "F", R"(say "hi" \ ok)"}},
      {R"(expect text P "")", {"expect", "text", "P", ""}},
      {R"(press C:\dir)", {"press", R"(C:\dir)"}},
      {"press a#b", {"press", "a#b"}},
      {"load Menu # go to the menu", {"load", "Menu"}},
      {"frames 3\t#x", {"frames", "3"}},
      {R"(setstr K "a # b" # the key)", {"setstr", "K", "a # b"}},
      {"# a comment", {}},
      {"   #indented comment", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    console::Tokens t = console::tokenize(c.line);
    EXPECT_EQ(t.words, c.words) << c.line;
    // An empty line and a refused line both leave no words, so the error text is what tells them
    // apart.
    EXPECT_EQ(t.error, "") << c.line;
  }
}

TEST(ConsoleTokenizerTest, RefusesLinesThatCannotBeSplit) {
  struct Case {
    const char* line;
    const char* error;
  };
  // In the second line the text stops right after a backslash; that counts as a quote left open
  // and not as a bad escape. In the third the raw string holds a real backslash followed by the
  // letter n, which is no escape of this language. A quote may stand only at the two ends of an
  // argument, hence the refusals of ab"c" and "a"b.
  const Case cases[] = {
      {R"(setstr K "open)", "unterminated quote: close the argument with \""},
      {R"(setstr K "ends in \)", "unterminated quote: close the argument with \""},
      {R"(type F "a\n")", "a backslash inside quotes must be followed by \" or \\"},
      {R"(set K ab"c")", "a quote inside a word: put the whole argument in double quotes"},
      {R"(setstr K "a"b)", "a closing quote must end the argument: add a space after it"},
  };
  for (const Case& c : cases) {
    console::Tokens t = console::tokenize(c.line);
    EXPECT_TRUE(t.error.starts_with(c.error)) << c.line << " -> " << t.error;
    // A refused line gives back no words at all, not even those read before the mistake, so half a
    // command can never be taken for a whole one.
    EXPECT_TRUE(t.words.empty()) << c.line;
  }
}

// A console on the small scene of tests/engine/fixtures/console.
class ConsoleTest : public testing::Test {
 protected:
  // The members below are already built when this body runs. The build list has to be read before
  // a scene can be loaded by name. EXPECT is used because the ASSERT macros return from the
  // function they stand in, which a constructor does not allow.
  ConsoleTest() {
    EXPECT_TRUE(engine.loadBuildList());
    EXPECT_TRUE(engine.loadScene("Main"));
  }

  Result run(const std::string& line) { return console.execute(line); }
  // Checks that a line succeeds and prints the line with the console's message when it does not,
  // since many lines share this one check.
  void ok(const std::string& line) {
    Result r = run(line);
    EXPECT_EQ(r.kind, Kind::Ok) << line << " -> " << r.message;
  }
  // Uses findAny because several tests look at objects that are inactive, such as Hidden/Inner.
  // The path must name an object that carries a ConsoleProbe: the result is dereferenced straight
  // away.
  ConsoleProbe& probe(const std::string& path) {
    return *engine.world().findAny(path).script<ConsoleProbe>();
  }

  // The order of these three members matters: the console is built from the engine and the stream,
  // so both must be declared before it, and they are destroyed after it. GoogleTest makes a new
  // fixture for each test, so no test sees the scene or keys another one changed.
  engine::Engine engine{
      {.contentDir = DV_SOURCE_DIR "/tests/engine/fixtures/console", .memoryStore = true}};
  // Receives what commands such as dump and where print. Messages about success or failure come
  // back in the Result instead.
  std::ostringstream out;
  console::Console console{engine, out};
};

// Several lines differ slightly from the scene to pin the tolerances: count is 2 and 2.00005 still
// matches, the third colour channel is 0 and 0.005 still matches, and a point 0.05 away lies
// within 0.1. The vector is accepted with spaces or commas, and a key that was never set reads as
// 0 or as an empty text.
TEST_F(ConsoleTest, ExpectationsThatHold) {
  for (const char* line : {
           "expect scene Main",
           "expect active Probe",
           "expect inactive Hidden/Inner",
           "expect inactive Canvas/Off",
           R"(expect text Canvas/Label "Merhaba")",
           R"(expect text Canvas/Field "eski")",
           "expect field Probe ConsoleProbe count 2",
           "expect field Probe ConsoleProbe count 2.00005",
           R"(expect field Probe ConsoleProbe label "Şoför çağrı")",
           "expect field Probe ConsoleProbe flag false",
           "expect field Probe ConsoleProbe enabled true",
           R"(expect field Probe ConsoleProbe offset "0.5 0 -1")",
           "expect field Probe ConsoleProbe offset 0.5,0,-1",
           "expect field Probe ConsoleProbe target Hidden/Inner",
           "expect field Probe ConsoleProbe caption Canvas/Label",
           "expect field Canvas/Button ConsoleProbe target null",
           "expect near Probe 1 2 3.05 0.1",
           "expect playing Probe",
           "expect timescale 1",
           "expect volume 1",
           "expect color Canvas/Button 1 0.5 0.005 1",
           "expect key Missing 0",
           R"(expect keystr Missing "")",
           "# a comment",
           "",
       })
    ok(line);
}

TEST_F(ConsoleTest, FailedExpectationsSayWhatWasExpectedAndWhatWasFound) {
  struct Case {
    const char* line;
    const char* message;
  };
  // These lines are well formed but the scene disagrees, which gives Failed and not Error. The
  // numbers can be checked by hand: (1, 2, 3) is 3 away from (1, 2, 0), more than the 1 allowed,
  // and a turn of 350 is 10 degrees from 0 when measured the short way round. Pressing a covered
  // or inactive element also counts as a failure, because the scene is in the wrong state and the
  // line itself is fine.
  const Case cases[] = {
      {"expect scene Again", R"(expected scene "Again", got "Main")"},
      {"expect active Hidden/Inner", "expected Hidden/Inner active, got inactive"},
      {"expect inactive Probe", "expected Probe inactive, got active"},
      {"expect active Nope", "expected an object at Nope, got none"},
      {R"(expect text Canvas/Label "Hoşça kal")",
       R"(expected text "Hoşça kal" on Canvas/Label, got "Merhaba")"},
      {"expect field Probe ConsoleProbe count 2.001",
       "expected ConsoleProbe.count = 2.001 on Probe, got 2"},
      {"expect field Probe ConsoleProbe flag true",
       "expected ConsoleProbe.flag = true on Probe, got false"},
      {"expect field Probe ConsoleProbe enabled false",
       "expected ConsoleProbe.enabled = false on Probe, got true"},
      {R"(expect field Probe ConsoleProbe label "Şoför")",
       "expected ConsoleProbe.label = Şoför on Probe, got Şoför çağrı"},
      {"expect field Probe ConsoleProbe target null",
       "expected ConsoleProbe.target = null on Probe, got Hidden/Inner"},
      {R"(expect field Probe ConsoleProbe offset "0.5 0 1")",
       "expected ConsoleProbe.offset = 0.5 0 1 on Probe, got 0.5 0 -1"},
      {"expect field Hidden ConsoleProbe count 0",
       "expected a script ConsoleProbe on Hidden, got none"},
      {"expect near Probe 1 2 0 1", "expected Probe within 1 of (1, 2, 0), got (1, 2, 3), 3 away"},
      {"expect silent Probe", "expected Probe silent, got playing"},
      {"expect rotation Arm 20 0 0 5",
       "expected Arm turned (20, 0, 0) within 5 degrees, got (20, 350, 0), 10 degrees away"},
      {"expect animation Arm Raise", R"(expected Arm in "Raise", got "stopped")"},
      {"expect timescale 0.5", "expected time scale 0.5, got 1"},
      {"expect volume 0", "expected volume 0, got 1"},
      {"expect color Canvas/Button 1 0.5 0.02 1",
       "expected color (1, 0.5, 0.02, 1) on Canvas/Button, got (1, 0.5, 0, 1)"},
      {"expect key Coins 5", "expected key Coins = 5, got 0"},
      {R"(expect keystr Name "Ali")", R"(expected key Name = "Ali", got "")"},
      {R"(expect log "yok")", R"(expected log line "yok", got no line since the last load)"},
      {"press Canvas/Covered",
       "expected Canvas/Covered to take the pointer at its centre, got Canvas/Cover"},
      {"press Canvas/Off", "expected Canvas/Off to be active, got inactive"},
      {"move Hidden/Inner 0 0 0", "expected Hidden/Inner to be active, got inactive"},
  };
  for (const Case& c : cases) {
    Result r = run(c.line);
    EXPECT_EQ(r.kind, Kind::Failed) << c.line;
    // The whole message is compared here, including the value found, since that is what the reader
    // of a failed play has to work from.
    EXPECT_EQ(r.message, c.message) << c.line;
  }
}

TEST_F(ConsoleTest, LinesThatCannotRunSayWhatToFix) {
  struct Case {
    const char* line;
    const char* message;  // the start of it
  };
  // Each line gives Error, for a command that could not be carried out. 99999999999 does not fit a
  // 32-bit integer, whose largest value is 2147483647, and 1e300 is a valid double but far above
  // the largest float, about 3.4e38. When both the object and the script type are unknown, as in
  // `call Nope Nope bump`, the type is the one reported. The limits of record are tried on both
  // sides: 0 and 601 are refused.
  const Case cases[] = {
      {"jump", "unknown command 'jump'; the commands are load, frames,"},
      {"expect", "expect needs what to expect; expect takes scene, key,"},
      {"expect weather sunny", "unknown expectation 'expect weather'"},
      {"frames", "frames takes 1 argument, got 0 (usage: frames N)"},
      {"frames 1 2", "frames takes 1 argument, got 2 (usage: frames N)"},
      {"frames two", "frames: N must be a whole number, got 'two' (usage: frames N)"},
      {"frames 1.5", "frames: N must be a whole number, got '1.5'"},
      {"frames -1", "frames: N cannot be negative, got -1"},
      {"seconds 1e30", "seconds: S is more than a day of play"},
      {"seconds abc", "seconds: S must be a number, got 'abc'"},
      {"seconds nan", "seconds: S must be a number, got 'nan'"},
      {"set Coins 99999999999", "set: INT must be a whole number, got '99999999999'"},
      {"move Probe 1 y 3", "move: Y must be a number, got 'y'"},
      {"move Canvas 1e300 0 0", "move: X is beyond the range of a float (3.4e38), got '1e300'"},
      {"expect near Probe 1 2 3 1e300", "expect near: TOLERANCE is beyond the range of a float"},
      {"input throttle -1e300", "input: VALUE is beyond the range of a float"},
      {"expect timescale 1e300", "expect timescale: V is beyond the range of a float"},
      {"expect field Probe ConsoleProbe count 1e300", "expect field: '1e300' is not a value"},
      {"expect near Probe 1 2 3 -1", "expect near: TOLERANCE cannot be negative, got -1"},
      {"move Nope 1 2 3", "there is no object at Nope in this scene"},
      {"activate Nope", "there is no object at Nope"},
      {"deactivate Nope", "there is no object at Nope"},
      {"dump Nope", "there is no object at Nope"},
      {"call Nope ConsoleProbe bump", "there is no object at Nope"},
      {"press Canvas/Nope", "there is no object at Canvas/Nope"},
      {"dump a b", "dump takes 0 or 1 arguments, got 2 (usage: dump [PATH])"},
      {R"(setstr K "open)", "unterminated quote"},
      {"call Probe Nope bump", "unknown script type 'Nope'"},
      {"call Nope Nope bump", "unknown script type 'Nope'"},
      {"call Probe ConsoleProbe fly", "script ConsoleProbe has no action 'fly'"},
      {"expect field Probe ConsoleProbe speed 1", "script ConsoleProbe has no field 'speed'"},
      {"expect field Probe ConsoleProbe count many",
       "expect field: 'many' is not a value of the field's type (integer)"},
      {"expect field Probe ConsoleProbe flag yes", "expect field: 'yes' is not a value"},
      {R"(expect field Probe ConsoleProbe offset "1 2")", "expect field: '1 2' is not a value"},
      {"expect playing Canvas", "Canvas has no sound source"},
      {"expect animation Probe Raise", "Probe has no animation player"},
      {"expect rotation Arm 20 350 0 -1", "expect rotation: TOLERANCE cannot be negative, got -1"},
      {R"(expect text Probe "x")", "Probe has no text, input field or 3D label"},
      {"expect color Probe 1 1 1 1", "Probe has no UI image"},
      {R"(type Canvas/Label "x")", "type: Canvas/Label has no input field"},
      {"press Probe", "Probe is not a UI element: it is under no canvas"},
      {"release Canvas/Button", "release: Canvas/Button is not held; hold it first"},
      {"load Nowhere",
       R"(scene "Nowhere" could not be loaded: content error: scene "Nowhere" is not in the build)"},
      {"call Probe ConsoleProbe wander", R"(content error: scene "Elsewhere" is not in the build)"},
      {"expect material Road 1 1 1 1", R"(no material is called "Road")"},
      {"expect banner up", "expect banner: say shown, hidden or none, not \"up\""},
      {"screenshot shot.png", "screenshot needs the game window or a play started with --render"},
      {"record sound.mp3 1", "record: the file must end in .wav, got 'sound.mp3'"},
      {"record sound.wav 0", "record: SECONDS must be above 0 and at most 600, got 0"},
      {"record sound.wav 601", "record: SECONDS must be above 0 and at most 600"},
      {"record /nonexistent-folder/a.wav 1", "record: cannot write '/nonexistent-folder/a.wav'"},
  };
  for (const Case& c : cases) {
    Result r = run(c.line);
    EXPECT_EQ(r.kind, Kind::Error) << c.line;
    // Only the start is compared, because many of these messages go on with a list of commands or
    // a usage note.
    EXPECT_TRUE(r.message.starts_with(c.message)) << c.line << " -> " << r.message;
  }
  // Nothing of that changed the scene.
  ok("expect scene Main");
  ok("expect field Probe ConsoleProbe count 2");
}

TEST_F(ConsoleTest, PressClicksTheButtonAndReachesItsScripts) {
  ok("press Canvas/Button");
  // One click adds exactly one to the 2 the scene starts with; 4 would mean that the press or the
  // release clicked by itself as well.
  EXPECT_EQ(probe("Probe").count, 3);
  EXPECT_EQ(probe("Canvas/Button").presses, 1);
  EXPECT_EQ(probe("Canvas/Button").releases, 1);
}

TEST_F(ConsoleTest, HoldAndReleaseAreEachHalfOfAPress) {
  ok("hold Canvas/Button");
  EXPECT_EQ(probe("Canvas/Button").presses, 1);
  EXPECT_EQ(probe("Canvas/Button").releases, 0);
  // Pressing down alone must not click: the count stays at 2 until the release below brings it to
  // 3.
  EXPECT_EQ(probe("Probe").count, 2);
  EXPECT_EQ(run("hold Canvas/Button").message,
            "hold: Canvas/Button is already held; release it first");
  ok("release Canvas/Button");
  EXPECT_EQ(probe("Canvas/Button").releases, 1);
  EXPECT_EQ(probe("Probe").count, 3);
  // The first release ended the hold, so a second one has nothing to let go of and is an error.
  EXPECT_EQ(run("release Canvas/Button").kind, Kind::Error);
}

TEST_F(ConsoleTest, DragMovesThePointerByTheDistanceGiven) {
  ok("drag Canvas/Button 150 0");
  // The script adds up the steps it was told of, so this holds only if together they cover the
  // full 150, with none lost or sent twice.
  EXPECT_FLOAT_EQ(probe("Canvas/Button").dragged, 150);
  EXPECT_EQ(probe("Canvas/Button").releases, 1);
}

// A finger put where `where` says presses the element, as a real touch from outside would; the
// rectangle after it is the element's on the screen.
TEST_F(ConsoleTest, WhereNamesThePixelThatPressesTheElementAndItsRectangle) {
  // Gives the screen a size of its own, so that the printed numbers must be pixels of this screen
  // and must agree with screenRect below.
  engine.ui().setScreenSize({1688, 780});
  ok("where Canvas/Button");
  float x = 0, y = 0;
  engine::Box box;
  // The command prints six numbers: the point to touch, then the left, top, width and height of
  // the rectangle.
  std::istringstream(out.str()) >> x >> y >> box.min.x >> box.min.y >> box.size.x >> box.size.y;
  engine::Box expected = *engine.ui().screenRect(engine.world().find("Canvas/Button"));
  EXPECT_FLOAT_EQ(box.min.x, expected.min.x);
  EXPECT_FLOAT_EQ(box.min.y, expected.min.y);
  EXPECT_FLOAT_EQ(box.size.x, expected.size.x);
  EXPECT_FLOAT_EQ(box.size.y, expected.size.y);
  // Guards against an empty rectangle, for which the comparisons above would hold just as well.
  EXPECT_GT(box.size.x, 0);
  // Sends the touch straight to the UI, past the console's own press command, so that the printed
  // point is proved by a real pointer event.
  engine.dispatch([&] {
    engine.ui().pointerDown({x, y}, 7);
    engine.ui().pointerUp({x, y}, 7);
  });
  EXPECT_EQ(probe("Canvas/Button").presses, 1);
  // An object under no canvas has no place on the screen and gives an error, while an inactive
  // element is a failure, the same split that press makes.
  EXPECT_EQ(run("where Probe").kind, Kind::Error);
  EXPECT_EQ(run("where Canvas/Off").kind, Kind::Failed);
}

// expect layout on a small screen of two pedals, a dial with its needle, and a panel: each case
// moves one element and names what the check must say, or nothing when the screen stays clear.
TEST(ConsoleLayoutTest, ExpectLayoutNamesWhatCoversWhat) {
  struct Case {
    const char* element;
    Vec2 position;  // anchoredPosition, reference pixels
    Vec2 size;
    const char* says;  // empty: the screen is clear
  };
  // Messages show left, top, width and height on a screen of 2560 x 1440. A pedal's position is
  // measured from the bottom right corner to its own: Gas at -1100, -500 has its right edge at
  // 2560 - 1100 = 1460 and its bottom at 940, so with a size of 200 it starts at 1260, 740. Brake
  // spans 1920 to 2120, so Gas at -380 starts at 1980 and overlaps it, while at -230 it starts at
  // 2130, a gap of 10 that is still too narrow.
  const Case cases[] = {
      {"Canvas/Gas", {-200, -100}, {200, 200}, ""},
      {"Canvas/Gas",
       {-1100, -500},
       {200, 200},
       "Canvas/Gas (1260 740 200 200) covers the road ahead"},
      {"Canvas/Gas",
       {-200, -100},
       {120, 200},
       "Canvas/Gas (2240 1140 120 200) is smaller than a thumb"},
      {"Canvas/Gas", {100, -100}, {200, 200}, "Canvas/Gas (2460 1140 200 200) leaves the screen"},
      {"Canvas/Gas", {-20, -100}, {200, 200}, "reaches into the safe area"},
      {"Canvas/Gas",
       {-380, -100},
       {200, 200},
       "Canvas/Brake (1920 1140 200 200) overlaps Canvas/Gas (1980 1140 200 200)"},
      {"Canvas/Gas",
       {-230, -100},
       {200, 200},
       "Canvas/Brake (1920 1140 200 200) is closer than 8 CSS px to Canvas/Gas (2130 1140"},
      {"Canvas/Brake",
       {-1180, -1240},
       {200, 200},
       "Canvas/Brake (1180 0 200 200) covers the banner's"},
      {"Canvas/Brake", {-240, -1100}, {200, 200}, "covers the minimap"},
      {"Canvas/Dial", {1000, -500}, {300, 300}, ""},  // not a control: the road may show it
      {"Canvas/Dial",
       {1130, -1140},
       {300, 300},
       "Canvas/Dial (1130 0 300 300) covers the banner's"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.element) + " " + c.says);
    // Each case loads the scene again, because a pedal moved by one case would otherwise still be
    // out of place in the next.
    engine::Engine engine{
        {.contentDir = DV_SOURCE_DIR "/tests/engine/fixtures/layout", .memoryStore = true}};
    ASSERT_TRUE(engine.loadBuildList() && engine.loadScene("Screen"));
    std::ostringstream out;
    console::Console console(engine, out);
    // The rect is held by value but stands for the element in the scene: setting it here is what
    // the check below sees.
    UiRect rect = engine.world().find(c.element).rect();
    rect.setAnchoredPosition(c.position);
    rect.setSize(c.size);
    Result r = console.execute("expect layout");
    if (*c.says == 0) {
      EXPECT_EQ(r.kind, Kind::Ok) << r.message;
    } else {
      EXPECT_EQ(r.kind, Kind::Failed);
      // Looks for the text anywhere in the message, so a case can name only the part that matters
      // to it.
      EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
    }
  }
}

// A panel covers what is under it, and its own buttons stand over the road.
TEST(ConsoleLayoutTest, APanelCoversWhatIsUnderIt) {
  engine::Engine engine{
      {.contentDir = DV_SOURCE_DIR "/tests/engine/fixtures/layout", .memoryStore = true}};
  ASSERT_TRUE(engine.loadBuildList() && engine.loadScene("Screen"));
  std::ostringstream out;
  console::Console console(engine, out);
  // The same place that the table above reports as covering the road, so the check must fail as
  // long as the panel is hidden.
  engine.world().find("Canvas/Gas").rect().setAnchoredPosition({-1100, -500});
  EXPECT_EQ(console.execute("expect layout").kind, Kind::Failed);
  // findAny is needed because the panel is still inactive. Once it is shown, Gas lies under it and
  // no longer counts against the screen.
  engine.world().findAny("Canvas/Panel").setActive(true);
  Result r = console.execute("expect layout");
  EXPECT_EQ(r.kind, Kind::Ok) << r.message;
}

TEST_F(ConsoleTest, TypeEndsTheEditWithTheText) {
  // The raw string hands the backslashes to the console unchanged; its tokenizer then turns each
  // \" into a plain quote, which is the text compared below.
  ok(R"(type Canvas/Field "Yeni \"şehir\"")");
  EXPECT_EQ(engine.world().find("Canvas/Field").inputField().text(), R"(Yeni "şehir")");
  ok(R"(expect text Canvas/Field "Yeni \"şehir\"")");
}

TEST_F(ConsoleTest, CallActivateAndDeactivateReachInactiveObjects) {
  // Inner is inactive through its parent, and the call must reach it all the same: its count goes
  // from 0 to 1.
  ok("call Hidden/Inner ConsoleProbe bump");
  EXPECT_EQ(probe("Hidden/Inner").count, 1);
  ok("activate Hidden");
  // Activating the parent is enough, which shows that Inner itself was switched on and only Hidden
  // kept it inactive.
  EXPECT_TRUE(engine.world().find("Hidden/Inner").activeInHierarchy());
  ok("deactivate Hidden");
  ok("expect inactive Hidden/Inner");
  ok("deactivate Probe");
  EXPECT_FALSE(engine.world().findAny("Probe").activeSelf());
  // The sound of Probe plays when the scene starts, as an earlier test checks, so this shows that
  // deactivating the object stops it.
  ok("expect silent Probe");
}

TEST_F(ConsoleTest, MoveSetsTheWorldPosition) {
  ok("move Probe 4 -5 6.5");
  Vec3 p = engine.world().find("Probe").position();
  // The extra parentheses keep the macro from splitting the braces at their commas. Exact
  // comparison is fine, as 4, -5 and 6.5 are all stored without rounding.
  EXPECT_EQ(p, (Vec3{4, -5, 6.5f}));
  ok("expect near Probe 4 -5 6.5 0.0001");
}

// Angles as the dump writes them, compared round the circle; the state is the clip playing.
TEST_F(ConsoleTest, RotationAndAnimationStateReadAsTheDumpShowsThem) {
  // Arm is at (20, 350, 0). The second line writes 350 as -10, the same angle, and must hold
  // within 0.001. The third is off by 0.5, 1 and 0.5 on the three axes, where the last one wraps
  // from 359.5 to 0, and holds within 1.
  for (const char* line :
       {"expect rotation Arm 20 350 0 0.001", "expect rotation Arm 20 -10 0 0.001",
        "expect rotation Arm 19.5 351 359.5 1"})
    ok(line);
  ok("expect animation Arm stopped");  // it starts at the first frame
  ok("frames 1");
  ok("expect animation Arm Raise");
  ok("dump Arm");
  EXPECT_NE(out.str().find(R"("state": "Raise")"), std::string::npos) << out.str();
  // One more second takes the clip past its end, after which the state reads as stopped again.
  ok("seconds 1");
  ok("expect animation Arm stopped");
}

TEST_F(ConsoleTest, StoreAndInputCommands) {
  ok("set Coins 1234");
  // The two backslashes are an escape inside quotes and are stored as one.
  ok(R"(setstr Ad "Şoför \\ Ali")");
  EXPECT_EQ(engine.store().getInt("Coins"), 1234);
  EXPECT_EQ(engine.store().getString("Ad"), R"(Şoför \ Ali)");
  ok("expect key Coins 1234");
  ok("delete Coins");
  // Asks whether the key exists, since a deleted key and a key holding 0 would read the same
  // through `expect key`.
  EXPECT_FALSE(engine.store().hasKey("Coins"));
  ok("input throttle 0.75");
  EXPECT_FLOAT_EQ(engine.input().value("throttle"), 0.75f);
}

TEST_F(ConsoleTest, FramesAndSecondsRunTheEngine) {
  ok("frames 3");
  // The count is exactly the three frames asked for, so loading the scene in the constructor uses
  // up none.
  EXPECT_EQ(engine.clock().frame, 3);
  ok("seconds 0.5");
  // A frame lasts 1/60 of a second, so three frames and half a second make 0.55. The small
  // tolerance leaves room for rounding while the steps are added up.
  EXPECT_NEAR(engine.clock().unscaledNow, 3.0 / 60 + 0.5, 1e-5);
  // The click clip lasts a tenth of a second.
  ok("expect silent Probe");
}

TEST_F(ConsoleTest, LogLinesCountFromTheLastLoad) {
  ok("call Probe ConsoleProbe say");
  ok(R"(expect log "probe says merhaba")");
  // A log line must match from end to end: "probe says" is only the beginning of the line and does
  // not count. The message then shows the last line written, to help find the slip.
  EXPECT_EQ(run(R"(expect log "probe says")").message,
            R"(expected log line "probe says", got 1 other line, the last "probe says merhaba")");
  ok("load Again");
  ok("expect scene Again");
  // The line was found before the load and must not be found after it, so an expectation cannot be
  // met by something the previous scene wrote.
  EXPECT_EQ(run(R"(expect log "probe says merhaba")").kind, Kind::Failed);
}

TEST_F(ConsoleTest, DumpPrintsTheObjectOrTheWholeScene) {
  ok("dump Probe");
  std::string object = out.str();
  EXPECT_TRUE(object.starts_with("{")) << object;
  EXPECT_NE(object.find("\"ConsoleProbe\""), std::string::npos) << object;
  // A dump of one object must leave out the rest of the scene; Canvas stands beside Probe and not
  // under it.
  EXPECT_EQ(object.find("\"Canvas\""), std::string::npos) << object;
  // Dumps are added to the same stream, so it is emptied to make the next checks read the second
  // one alone.
  out.str("");
  ok("dump");
  EXPECT_NE(out.str().find("\"Main\""), std::string::npos);
  EXPECT_NE(out.str().find("\"Canvas\""), std::string::npos);
}

// --- the executable ---

struct Outcome {
  // Stays -1 when the program could not be started or did not exit by itself, for example when a
  // signal ended it. No exit status can equal it, as those run from 0 to 255.
  int code = -1;
  std::string out, err;
};

// Puts a text in single quotes for the shell, where nothing but a single quote is special. Such a
// quote closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Reads the file byte for byte. A file that cannot be opened gives an empty string.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs devriye on the real content with a fresh data folder, in a folder of its own.
class DevriyeTest : public testing::Test {
 protected:
  DevriyeTest() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders. Anything left there by an earlier process with the same id is removed first.
    dir = fs::temp_directory_path() /
          ("devriye-console-" + std::to_string(getpid()) + "-" + test->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~DevriyeTest() override { fs::remove_all(dir); }

  fs::path write(const std::string& name, const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the text is on the
    // disk before the path is returned and another process may read it.
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
  }
  // `shell`: commands of the shell that runs it, before it starts.
  Outcome devriye(const std::string& args, const std::string& input = "",
                  const std::string& shell = "") {
    // The arguments go to the shell as they are and are split there, so callers quote the paths in
    // them. Input comes from a file, which makes it no terminal, and errors go to a file because
    // popen carries only standard output.
    std::string command = shell + shellQuoted(DV_DEVRIYE) + " " + args + " <" +
                          shellQuoted(write("stdin", input)) + " 2>" +
                          shellQuoted((dir / "stderr").string());
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    // Reads until the pipe closes. Output must be drained before pclose waits, or a program with
    // more to say than the pipe holds would never finish.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read after pclose, when the program has ended and its error text is complete.
    run.err = readFile(dir / "stderr");
    return run;
  }
  // The options shared by most runs. The data folder is the same one for each call in a test, so a
  // second run finds the saves of the first unless the test removes them.
  std::string game(const std::string& data = "data") {
    return "--headless --content " + shellQuoted(DV_SOURCE_DIR "/content") + " --data-dir " +
           shellQuoted((dir / data).string());
  }
  Outcome play(const std::string& text, const std::string& options = "") {
    return devriye(game() + " " + options + " --play " + shellQuoted(playFile(text)));
  }
  // Uses one file name for all plays and overwrites it each time. The path returned is also the
  // one the program prints before the line number.
  std::string playFile(const std::string& text) { return write("test.play", text).string(); }

  fs::path dir;
};

TEST_F(DevriyeTest, PlaysExitWithZeroOneOrTwoAndNameTheLine) {
  struct Case {
    const char* play;
    int code;
    std::string printed;  // after "FILE:"
  };
  const Case cases[] = {
      {"load Menu\nframes 2\nexpect scene Menu\n", 0, ""},
      {"# walk\nload Menu\n\nexpect scene Garage\nexpect scene Nowhere\n", 1,
       "4: expected scene \"Garage\", got \"Menu\"\n"},
      {"frames x\nexpect scene Nowhere\n", 2,
       "1: frames: N must be a whole number, got 'x' (usage: frames N)\n"},
      {"frames 1\nsetstr K \"open\n", 2, "2: unterminated quote: close the argument with \"\n"},
      {"load Nowhere\n", 2,
       "1: scene \"Nowhere\" could not be loaded: content error: scene \"Nowhere\" is not in the "
       "build list (content/build.json)\n"},
      {"load Menu\nexpect banner shown\n", 1, "2: expected banner shown, got none\n"},
      {"expect url \"https://x\"\n", 1, "1: expected url \"https://x\", got no URL opened\n"},
  };
  for (const Case& c : cases) {
    Outcome run = play(c.play);
    EXPECT_EQ(run.code, c.code) << c.play << run.err;
    EXPECT_EQ(run.out, "") << "results only on standard output";
    std::string printed = c.printed.empty() ? "" : playFile(c.play) + ":" + c.printed;
    // Compares the end of the output, so nothing may follow the first problem. For a play that
    // passes, the expected text is empty and matches whatever is there; its exit code is the real
    // check.
    EXPECT_TRUE(run.err.ends_with(printed)) << c.play << run.err;
  }
}

TEST_F(DevriyeTest, TheSamePlayAndSeedGiveTheSameDump) {
  const char* text = "load Oyun\nframes 30\ndump\n";
  Outcome first = play(text, "--seed 7");
  // The first run may have left saves behind, and the second must start from the same empty state
  // for the dumps to be comparable.
  fs::remove_all(dir / "data");
  Outcome second = play(text, "--seed 7");
  EXPECT_EQ(first.code, 0) << first.out << first.err;
  EXPECT_NE(first.out.find("\"objects\""), std::string::npos);
  // Not EXPECT_EQ: its diff of two dumps of the whole city would take gigabytes.
  EXPECT_TRUE(first.out == second.out) << "the two dumps differ";
}

TEST_F(DevriyeTest, BadOptionsExitWithTwoAndSayWhatToFix) {
  struct Case {
    std::string args;
    const char* says;
  };
  // An option is never taken as another's value, so `--play --seed 1` is missing its file. The ''
  // is how the shell passes an empty argument. 1e-60 is above 0 as a double but becomes 0 as a
  // float, and is refused like 0 itself. In 0x780 the first number is a width of 0, not the start
  // of a hexadecimal number.
  const Case cases[] = {
      {"--frobnicate", "unknown option '--frobnicate'"},
      {"stray", "unexpected argument 'stray'"},
      {"--play", "--play needs FILE"},
      {"--data-dir --headless", "--data-dir needs DIR, got the option '--headless'"},
      {"--data-dir ''", "--data-dir needs DIR, got an empty one"},
      {"--play --seed 1", "--play needs FILE, got the option '--seed'"},
      {"--content /dev/null", "the content folder '/dev/null' is not a folder"},
      {"--content " + shellQuoted(DV_SOURCE_DIR "/README.md"), "README.md' is not a folder"},
      {"--content " + shellQuoted(dir.string()), "found no build.json (the build list) in"},
      {"--content " + shellQuoted((dir / "nowhere").string()), "nowhere' does not exist"},
      {"--dt 0", "--dt needs SECONDS above 0 and at most 0.1, got '0'"},
      {"--dt 0.2", "--dt needs SECONDS above 0 and at most 0.1"},
      {"--dt 1e-60", "--dt needs SECONDS above 0 and at most 0.1"},
      {"--seed -1", "--seed needs a whole number"},
      {"--size 1688", "--size needs WIDTHxHEIGHT in pixels"},
      {"--size 1688x", "--size needs WIDTHxHEIGHT in pixels"},
      {"--size 0x780", "--size needs WIDTHxHEIGHT in pixels, each 16 to 16384"},
      {"--size 1688x780x2", "--size needs WIDTHxHEIGHT"},
      {"--size 99999x780", "--size needs WIDTHxHEIGHT"},
      {"--windowed --size 800x600", "--size shapes the headless screen"},
      {"--headless --windowed", "--headless and --windowed exclude each other"},
      {"--check-content --play x.play", "--check-content runs alone"},
      {"--render", "--render goes with --play FILE"},
      {game() + " --scene Nowhere --play x.play",
       "the first scene \"Nowhere\" could not be loaded"},
      {game() + " --play " + shellQuoted((dir / "missing.play").string()),
       "missing.play: cannot read the play file"},
      {game() + " --play " + shellQuoted(dir.string()), ": cannot read the play file"},
  };
  for (const Case& c : cases) {
    Outcome run = devriye(c.args);
    EXPECT_EQ(run.code, 2) << c.args;
    // Searches both streams together, so the table does not depend on which one a message goes to.
    EXPECT_NE((run.out + run.err).find(c.says), std::string::npos) << c.args << ": " << run.err;
  }
}

// The city asks for 2560 x 1440 when it begins; the shape given on the command line stays.
TEST_F(DevriyeTest, SizeShapesTheHeadlessScreen) {
  Outcome run = play("set KontrollerFirst 1\nload Oyun\nframes 2\nwhere DrivingUI/PauseButton\n",
                     "--size 844x390");
  EXPECT_EQ(run.code, 0) << run.err;
  float x = 0, y = 0, left = 0, top = 0, width = 0, height = 0;
  // Standard output holds only the six numbers of the where command, since the other lines of the
  // play print nothing there.
  std::istringstream(run.out) >> x >> y >> left >> top >> width >> height;
  EXPECT_LE(left + width, 844);
  // The button must begin in the right half, past 422, and end within the 844 x 390 asked for. On
  // a screen still 2560 wide, a button near the right edge would lie far outside.
  EXPECT_GT(left, 844 / 2);
  EXPECT_LE(top + height, 390);
}

TEST_F(DevriyeTest, HelpListsTheOptionsAndTheCommands) {
  Outcome run = devriye("--help");
  EXPECT_EQ(run.code, 0);
  for (const char* part : {"--play FILE", "--check-content", "--seed N", "expect field PATH"})
    EXPECT_NE(run.out.find(part), std::string::npos) << part;
}

TEST_F(DevriyeTest, CheckContentReportsEveryBrokenScene) {
  Outcome good = devriye("--check-content --content " + shellQuoted(DV_SOURCE_DIR "/content"));
  EXPECT_EQ(good.code, 0) << good.out;
  EXPECT_TRUE(good.out.starts_with("content OK")) << good.out;

  fs::create_directories(dir / "broken");
  // The list names a.json, which is never written, and b.json, which has a field that no object
  // knows. Both must be reported, so the check has to go on after the first broken scene.
  write("broken/build.json",
        R"({"scenes": [{"name": "A", "file": "a.json"}, {"name": "B", "file": "b.json"}]})");
  write("broken/b.json", R"({"objects": [{"name": "X", "colour": 1}]})");
  Outcome bad = devriye("--check-content --content " + shellQuoted((dir / "broken").string()));
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.err.find("missing file 'a.json'"), std::string::npos) << bad.err;
  EXPECT_NE(bad.err.find("b.json: object 'X', field 'colour'"), std::string::npos) << bad.err;
}

TEST_F(DevriyeTest, StandardInputThatIsNoTerminalRunsAsAPlay) {
  struct Case {
    std::string args;
    const char* input;
    int code;
    const char* says;  // on standard error, which stays empty when this is
  };
  const Case cases[] = {
      {game(), "load Menu\nexpect scene Oyun\nexpect scene Menu\n", 1,
       "stdin:2: expected scene \"Oyun\", got \"Menu\"\n"},
      {game(), "load Menu\njump\n", 2, "stdin:2: unknown command 'jump'"},
      {game(), "load Menu\nquit\nframes x\n", 0, ""},
      {game() + " --play -", "load Menu\nexpect scene Garage\n", 1, "stdin:2: expected scene"},
      {game() + " --play /dev/stdin", "load Menu # the ladder\nexpect scene Menu\n", 0, ""},
  };
  for (const Case& c : cases) {
    Outcome run = devriye(c.args, c.input);
    EXPECT_EQ(run.code, c.code) << c.input << run.err;
    if (*c.says == '\0')
      EXPECT_EQ(run.err, "") << c.input;
    else
      EXPECT_NE(run.err.find(c.says), std::string::npos) << c.input << run.err;
    EXPECT_EQ(run.out, "") << "no banner or prompt on a pipe";
  }
}

// Runs devriye at a terminal of its own, types `input` and reads all it shows until it exits.
Outcome atTerminal(const std::string& args, const std::string& input) {
  int terminal = -1;
  std::string command = shellQuoted(DV_DEVRIYE) + " " + args;
  // The child gets the new terminal as its input, output and error stream, so the program behaves
  // as for a person typing, and all it shows arrives mixed together in `out`.
  pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    // Reached only if the shell could not be started. _exit leaves at once, without running the
    // exit handlers or flushing the buffers copied from the test process; 127 is the shell's usual
    // code for a command not found.
    _exit(127);
  }
  Outcome run;
  // The input may be written before the program is ready: the terminal keeps it until it is read.
  // On failure the outcome goes back with its code still at -1.
  if (pid < 0 || write(terminal, input.data(), input.size()) != ssize_t(input.size())) return run;
  char buffer[4096];
  // On Linux, reading here fails with an error, and does not give 0, once the program has closed
  // its side. Both end the loop.
  for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;) run.out.append(buffer, n);
  close(terminal);
  int status = 0;
  // Collects the child, so that it does not linger as a zombie, and gives the status that the exit
  // code is taken from.
  waitpid(pid, &status, 0);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST_F(DevriyeTest, AtATerminalTheConsolePromptsReportsAndGoesOn) {
  // The first two lines fail, one as an expectation and one as an unknown command, yet the code is
  // 0: at a terminal the console reports a problem and carries on until quit.
  Outcome run = atTerminal(game(), "expect scene Oyun\njump\nhelp\nquit\nframes x\n");
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_NE(run.out.find("the headless developer console"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("> "), std::string::npos) << "a prompt";
  EXPECT_NE(run.out.find("expected scene \"Oyun\", got \"Garage\""), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("error: unknown command 'jump'"), std::string::npos) << run.out;
  // The terminal echoes what is typed, so "help" alone would be found in any case. The two spaces
  // in front belong to the printed list.
  for (const char* listed : {"  expect field PATH", "  help", "  quit"})
    EXPECT_NE(run.out.find(listed), std::string::npos) << listed;
  // Looks for the error message and not for the line itself, as the echo may show "frames x" even
  // though it is never run.
  EXPECT_EQ(run.out.find("must be a whole number"), std::string::npos) << "nothing runs after quit";
}

// A disk that cannot grow a file (as when it is full) at start: the saves cannot be written.
TEST_F(DevriyeTest, APlayOnSavesItCannotWriteExitsWithTwo) {
  // This run creates the saves that the second one must leave exactly as they are.
  ASSERT_EQ(play("set coin 5\n").code, 0);
  std::string saves = readFile(dir / "data" / "settings.db");
  // The limit forbids the program to write to any regular file. Going over it normally ends a
  // process by the signal XFSZ; the empty trap makes the shell and what it starts ignore that, so
  // the write fails with an error the program can handle. The file that takes standard error is
  // under the same limit, which is why no message is checked below.
  Outcome run = devriye(game() + " --play " + shellQuoted(playFile("expect key coin 5\n")), "",
                        "ulimit -f 0; trap '' XFSZ; ");
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(readFile(dir / "data" / "settings.db"), saves);
  // Saves that cannot be written are not damaged saves, so they must not be set aside under
  // another name.
  EXPECT_FALSE(fs::exists(dir / "data" / "settings.db.damaged-1"));
}

TEST_F(DevriyeTest, APlayOnAFolderAnotherCopyHoldsExitsWithTwo) {
  fs::create_directories(dir / "data");
  // As a running copy holds it: the folder itself is locked.
  int lock = open((dir / "data").c_str(), O_RDONLY | O_DIRECTORY);
  // The lock lasts as long as this descriptor is open. If it could not be taken, the run below
  // would prove nothing, so the test stops here.
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  Outcome run = play("expect scene Garage\n");
  // Closing the descriptor gives up the lock, which lets the last run of the test start on the
  // same folder.
  close(lock);
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find("another copy of the game is running"), std::string::npos) << run.err;
  EXPECT_EQ(play("expect scene Garage\n").code, 0) << "once it has quit, the folder is free";
}

}  // namespace
}  // namespace dv
