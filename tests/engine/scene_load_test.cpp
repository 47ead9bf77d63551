// Scene loading: asynchronous timing, synchronous loads from hooks, reloads by build index, and
// what survives a load.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/runtime/scene_manager.h"
#include "engine/ui/ui_system.h"
#include "platform/fields.h"
#include "platform/runtime.h"
#include "platform/scene_object.h"

namespace dv {
namespace {

using engine::Engine;

// Kept outside the probes because they go with their scene, while the record has to span the load.
// The fixture clears it for each test.
std::vector<std::string> frames;  // "label@frame" for every onFrame

// Notes its frames; loads a scene when told to, at a given frame.
class SceneProbe : public SceneScript {
 public:
  std::string label;
  void onEnabled() override {
    // SecondAgain's probe carries the label "second" too, so the scene's name is checked as well;
    // otherwise that probe would ask for another load on being enabled.
    if (label == "second" && Scenes::activeName() == "Second" && !loadOnEnable.empty())
      Scenes::load(loadOnEnable);
  }
  void onFrame() override {
    frames.push_back(label + "@" + std::to_string(Time::frameCount()));
    // Frame numbers run on across loads, so an exact match asks once and the next scene's probe
    // does not ask again. The default of -1 matches no frame.
    if (Time::frameCount() != loadAt) return;
    if (async)
      Scenes::loadAsync(next);
    else
      Scenes::load(next);
    label += "+";  // the caller runs on in the old scene after asking
  }
  // Static, because the test sets these without holding a probe and each scene brings its own. The
  // last two are read only once loadAt matches, so the fixture need not reset them.
  static inline long loadAt = -1;
  static inline std::string loadOnEnable;
  static inline bool async = true;
  static inline std::string next;
  static void describe(Describe<SceneProbe>& d) { d.field("label", &SceneProbe::label); }
};
DV_SCRIPT(SceneProbe);

// A button's action that loads the next scene and goes on using itself afterwards.
class SceneGo : public SceneScript {
 public:
  int clicks = 0;
  void Go() {
    Scenes::load("Second");
    // This touches the script after the load was asked for, so the scene must outlive the call.
    ++clicks;
  }
  static void describe(Describe<SceneGo>& d) { d.action("Go", &SceneGo::Go); }
};
DV_SCRIPT(SceneGo);

class SceneLoadTest : public testing::Test {
 protected:
  SceneLoadTest() {
    frames.clear();
    SceneProbe::loadAt = -1;
    SceneProbe::loadOnEnable.clear();
    EXPECT_TRUE(engine.loadBuildList());
    EXPECT_TRUE(engine.loadScene("First"));
  }
  // Frames are counted from 1, the first one run after the fixture loads First.
  void loadAt(long frame, std::string name, bool async) {
    SceneProbe::loadAt = frame;
    SceneProbe::next = std::move(name);
    SceneProbe::async = async;
  }
  using Frames = std::vector<std::string>;

  Engine engine{{.contentDir = DV_SOURCE_DIR "/tests/engine/fixtures/scenes", .memoryStore = true}};
};

TEST_F(SceneLoadTest, AsynchronousLoadLetsTheOldSceneRunOneMoreWholeFrame) {
  loadAt(2, "Second", true);
  engine.runFrames(4);
  // Asked for in frame 2, the load leaves frame 3 to the old scene, whose label now has its plus
  // sign, and Second's first frame is 4.
  EXPECT_EQ(frames, (Frames{"first@1", "first@2", "first+@3", "second@4"}));
  EXPECT_EQ(Scenes::activeName(), "Second");
  EXPECT_EQ(Scenes::activeBuildIndex(), 1);
}

TEST_F(SceneLoadTest, ASecondRequestReplacesThePendingOne) {
  engine.frame();
  Scenes::loadAsync("Second");
  Scenes::loadAsync("SecondAgain");
  engine.runFrames(3);
  EXPECT_EQ(Scenes::activeName(), "SecondAgain");
}

TEST_F(SceneLoadTest, TheLaterOfASynchronousAndAnAsynchronousRequestWins) {
  loadAt(1, "Second", false);
  engine.frame();
  Scenes::loadAsync("SecondAgain");  // between frames the synchronous one is already done
  engine.runFrames(3);
  EXPECT_EQ(Scenes::activeName(), "SecondAgain");

  struct Both : SceneScript {
    void onBegin() override {
      Scenes::load("First");
      Scenes::loadAsync("Second");
    }
  };
  SceneObject o = engine.world().create("Both");
  engine.world().addScript(o, std::make_unique<Both>(), "Both");
  engine.world().join(o);
  // First already ran in frame 1, so only entries added from here on can show whether it was
  // loaded again.
  std::size_t before = frames.size();
  engine.runFrames(4);
  EXPECT_EQ(Scenes::activeName(), "Second");
  EXPECT_TRUE(std::none_of(frames.begin() + static_cast<long>(before), frames.end(),
                           [](const std::string& f) { return f.starts_with("first"); }))
      << "First never loaded: " << testing::PrintToString(frames);
}

TEST_F(SceneLoadTest, SynchronousLoadFromAHookWaitsForTheEndOfTheFrame) {
  loadAt(2, "Second", false);
  engine.runFrames(3);
  // No "first+@3" here, unlike the asynchronous case: the scene is swapped at the end of frame 2,
  // after the hook has returned.
  EXPECT_EQ(frames, (Frames{"first@1", "first@2", "second@3"}));
}

TEST_F(SceneLoadTest, ALoadAskedForWhileAnotherStartsFollowsIt) {
  SceneProbe::loadOnEnable = "SecondAgain";  // asked by Second's probe before its scene is done
  EXPECT_TRUE(engine.loadScene("Second"));
  EXPECT_EQ(Scenes::activeName(), "SecondAgain");
  EXPECT_EQ(findObject("Probe").script<SceneProbe>()->label, "second");
}

TEST_F(SceneLoadTest, AClickThatLoadsASceneFinishesBeforeTheSceneGoes) {
  engine.frame();
  Vec2 centre = engine.ui().centreOf(findObject("Canvas/Go"));
  // The dispatch holds the load back until the whole block has run, so the button can still be
  // found and its count read inside. Second is active as soon as it returns.
  engine.dispatch([&] {
    engine.ui().pointerDown(centre, 0);
    engine.ui().pointerUp(centre, 0);
    EXPECT_EQ(findObject("Canvas/Go").script<SceneGo>()->clicks, 1);
  });
  EXPECT_EQ(Scenes::activeName(), "Second");
}

TEST_F(SceneLoadTest, ReloadByBuildIndexAndUnknownNames) {
  engine.frame();
  // Between frames a reload is done at once, so the name can be checked without running a frame.
  // Index 2 is SecondAgain; Second is 1.
  Scenes::reload(2);
  EXPECT_EQ(Scenes::activeName(), "SecondAgain");

  Scenes::loadAsync("Nowhere");
  Scenes::loadAsync("Nowhere");
  Scenes::reload(7);
  engine.runFrames(3);
  EXPECT_EQ(Scenes::activeName(), "SecondAgain");  // the current scene goes on
  // Three failed requests leave two errors: the repeated name counts once, and the index 7 adds
  // its own.
  EXPECT_EQ(engine.contentErrors().size(), 2u) << "each error once, with the name";
  EXPECT_NE(engine.contentErrors()[0].find("\"Nowhere\""), std::string::npos);
}

TEST_F(SceneLoadTest, TimeScaleVolumeAndMuteSurviveALoadButTheLogRecordDoesNot) {
  Time::setScale(0.5f);
  Audio::setVolume(0.25f);
  Audio::setMuted(true);
  Log::write("before");
  // Checked before the load too, so that its absence afterwards proves the record was cleared and
  // not that the line was never written.
  EXPECT_TRUE(engine.log().contains("before"));
  ASSERT_TRUE(engine.loadScene("Second"));
  EXPECT_FLOAT_EQ(Time::scale(), 0.5f);
  EXPECT_FLOAT_EQ(Audio::volume(), 0.25f);
  EXPECT_TRUE(Audio::muted());
  EXPECT_FALSE(engine.log().contains("before"));
}

}  // namespace
}  // namespace dv
