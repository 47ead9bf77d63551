// Animation players: the default clip, playing by name, events through bindings, state hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/runtime/engine.h"
#include "platform/components.h"
#include "platform/fields.h"
#include "platform/runtime.h"

namespace dv {
namespace {

using engine::AnimationPlayerComponent;
using engine::Engine;
using engine::World;

// Writes down the state hooks it hears and the event actions called on it.
class AnimProbe : public SceneScript {
 public:
  // Hooks and event actions write to one list, so the tests can check their order relative to each
  // other.
  std::vector<std::string> heard;

  void onAnimStateEnter(std::string_view clip) override {
    heard.push_back("enter " + std::string(clip));
  }
  void onAnimStateExit(std::string_view clip) override {
    heard.push_back("exit " + std::string(clip));
  }
  void mark(int i) { heard.push_back("mark" + std::to_string(i)); }
  // Called from an event, this changes the clip while the player is still working through the old
  // one.
  void playFade() { object().animation().play("fade"); }
  static void describe(Describe<AnimProbe>& d) {
    // Registers Mark1 to Mark3 on one method that receives the number: the action "Mark2" writes
    // "mark2".
    d.actionFamily("Mark", "", 3, &AnimProbe::mark).action("PlayFade", &AnimProbe::playFade);
  }
};
DV_SCRIPT(AnimProbe);

using Heard = std::vector<std::string>;

// Gives each test an object with an animation player and a probe. The scene is not started here,
// so a test can still change clips, defaults and events before startScene.
class AnimationTest : public ::testing::Test {
 protected:
  // Clips "idle" (looping, 0.5 s) and "fade" (1 s); the default clip is "fade".
  AnimationTest() {
    auto p = std::make_unique<AnimationPlayerComponent>();
    // The three lists are matched by index, so they must stay equally long.
    p->clips = {"idle", "fade"};
    p->lengths = {0.5f, 1.0f};
    p->loops = {true, false};
    p->defaultClip = "fade";
    // Taken before the move: the world owns the component afterwards, and the tests keep only this
    // plain pointer.
    player = p.get();
    world.addComponent(object, std::move(p));
    probe = &static_cast<AnimProbe&>(
        world.addScript(object, std::make_unique<AnimProbe>(), "AnimProbe"));
  }
  // Appends to three parallel lists whose entries at one index describe one event, so they must
  // grow together. The time is in seconds of clip time.
  void event(const char* clip, float time, const char* action) {
    player->events.push_back({object, "AnimProbe", action});
    player->eventClips.push_back(clip);
    player->eventTimes.push_back(time);
  }
  long count(const std::string& what) const {
    return std::count(probe->heard.begin(), probe->heard.end(), what);
  }

  // The order of these members matters: world refers into engine, object is created in world and
  // anim comes from object. All are initialised before the constructor body, which uses them.
  Engine engine{{.memoryStore = true}};
  World& world = engine.world();
  SceneObject object = world.create("Officer");
  AnimationPlayerComponent* player = nullptr;
  AnimProbe* probe = nullptr;
  AnimationPlayer anim = object.animation();
};

TEST_F(AnimationTest, PlayOnAwakeStartsTheDefaultClipAtTheFirstFrame) {
  world.startScene();
  EXPECT_FALSE(anim.isPlaying());
  engine.frame();
  EXPECT_EQ(anim.currentClip(), "fade");
  // The frame that starts the clip also advances it, by the default step of 1/60 s.
  EXPECT_FLOAT_EQ(anim.clipTime(), 1.0f / 60);
  EXPECT_EQ(probe->heard, (Heard{"enter fade"}));
}

TEST_F(AnimationTest, WithoutADefaultClipTheFirstOnePlays) {
  player->defaultClip.clear();
  // With play on awake off, no frame starts a clip, so the choice of "idle" comes from play()
  // alone.
  player->playOnAwake = false;
  world.startScene();
  engine.frame();
  EXPECT_FALSE(anim.isPlaying());
  anim.play();
  EXPECT_EQ(anim.currentClip(), "idle");
}

TEST_F(AnimationTest, PlayingByNameReplacesTheClipAndStopEndsIt) {
  world.startScene();
  engine.frame();
  // An unknown name leaves the current clip running and adds no hook call to the list.
  anim.play("no-such-clip");
  EXPECT_EQ(anim.currentClip(), "fade");
  anim.play("idle");
  EXPECT_EQ(anim.currentClip(), "idle");
  EXPECT_EQ(anim.clipTime(), 0);
  // Playing the clip that is already current restarts it, which is why "exit idle" and "enter
  // idle" appear once more before the stop.
  anim.play("idle");
  anim.stop();
  EXPECT_FALSE(anim.isPlaying());
  EXPECT_EQ(anim.currentClip(), "");
  EXPECT_EQ(probe->heard, (Heard{"enter fade", "exit fade", "enter idle", "exit idle", "enter idle",
                                 "exit idle"}));
}

TEST_F(AnimationTest, EventsFireOnceAtTheirTimesAndTheClipEnds) {
  event("fade", 0.0f, "Mark1");
  event("fade", 0.5f, "Mark2");
  event("fade", 1.0f, "Mark3");
  event("idle", 0.1f, "Mark1");  // another clip's event
  world.startScene();
  // A scale of 4 times 0.0625 s gives 0.25 s. These values are exact in binary floating point, so
  // steps land precisely on the event times and the boundaries are really tested.
  Time::setScale(4);
  auto step = [&] { engine.frame(0.0625f); };  // exactly 0.25 s of clip time
  step();
  EXPECT_EQ(probe->heard, (Heard{"enter fade", "mark1"}));
  // This step ends exactly at 0.5 and the next begins there; Mark2 must be heard once across the
  // two, not twice or not at all.
  step();
  step();  // starts right on the event at 0.5
  EXPECT_EQ(probe->heard, (Heard{"enter fade", "mark1", "mark2"}));
  // Reaches 1.0, the clip's end: an event at that very time still fires, and before the exit hook.
  step();
  EXPECT_EQ(probe->heard, (Heard{"enter fade", "mark1", "mark2", "mark3", "exit fade"}));
  EXPECT_FALSE(anim.isPlaying());
}

TEST_F(AnimationTest, ALoopingClipFiresItsEventsOnEveryPassInTimeOrder) {
  // Added later-first on purpose: firing must follow the event times, not the order in the list.
  event("idle", 0.25f, "Mark2");
  event("idle", 0.0f, "Mark1");
  player->defaultClip = "idle";
  world.startScene();
  Time::setScale(8);
  engine.frame(0.1f);  // one step of 0.8 s: a whole pass and part of the next
  // 0.8 s is one pass of 0.5 s plus 0.3 s of the next, which again covers the events at 0 and
  // 0.25.
  EXPECT_EQ(probe->heard, (Heard{"enter idle", "mark1", "mark2", "mark1", "mark2"}));
  EXPECT_NEAR(anim.clipTime(), 0.3f, 1e-4f);
  Time::setScale(1);
  // From 0.3 s, one more second wraps after 0.2 s and again after 0.7 s, ending at 0.3 s. Each
  // event fires twice more, making four.
  engine.runSeconds(1.0f);  // two more passes begin
  EXPECT_EQ(count("mark1"), 4);
  EXPECT_EQ(count("mark2"), 4);
  EXPECT_TRUE(anim.isPlaying());
  EXPECT_NEAR(anim.clipTime(), 0.3f, 1e-3f);
}

TEST_F(AnimationTest, ATinyLoopingClipDoesNotHoldTheFrameUp) {
  // One 1/60 s frame holds about 167 million passes of this clip, so stepping through them one by
  // one would stall the update.
  player->lengths = {1e-10f, 1.0f};
  player->defaultClip = "idle";
  event("idle", 0.0f, "Mark1");
  world.startScene();
  engine.runFrames(3);
  EXPECT_TRUE(anim.isPlaying());
  // Three frames at no more than two firings each give the limit of 6.
  EXPECT_LE(count("mark1"), 6) << "an event fires at most twice in one update";
}

TEST_F(AnimationTest, AnEventThatPlaysAClipTakesEffectAtOnce) {
  event("idle", 0.2f, "PlayFade");
  event("idle", 0.3f, "Mark1");
  player->defaultClip = "idle";
  world.startScene();
  Time::setScale(4);
  // The step is 0.4 s of clip time, past 0.2 and 0.3. The part left after the switch is not passed
  // on to "fade".
  engine.frame(0.1f);  // one step over both events
  EXPECT_EQ(anim.currentClip(), "fade");
  EXPECT_EQ(anim.clipTime(), 0) << "the new clip advances from the next frame on";
  EXPECT_EQ(probe->heard, (Heard{"enter idle", "exit idle", "enter fade"}))
      << "the replaced clip's later events do not fire";
}

TEST_F(AnimationTest, DeactivationEndsTheClipQuietlyAndScaledTimeDrivesIt) {
  world.startScene();
  engine.frame();
  // Ends the clip without an exit hook, so the final list shows two enters with no exit between
  // them.
  object.setActive(false);
  EXPECT_FALSE(anim.isPlaying());
  anim.play("idle");
  EXPECT_FALSE(anim.isPlaying()) << "an inactive player does not play";
  object.setActive(true);
  // At scale 0 the default clip still starts, but its time stays at 0 however many frames run.
  Time::setScale(0);
  engine.runFrames(5);
  EXPECT_EQ(anim.currentClip(), "fade") << "activation plays the default clip again";
  EXPECT_EQ(anim.clipTime(), 0);
  EXPECT_EQ(probe->heard, (Heard{"enter fade", "enter fade"}));
}

TEST_F(AnimationTest, RootMotionIsAPlainSwitch) {
  EXPECT_TRUE(anim.rootMotion());
  anim.setRootMotion(false);
  EXPECT_FALSE(anim.rootMotion());
  // A default-constructed handle refers to no player; its queries answer false and an empty name
  // instead of failing.
  EXPECT_FALSE(AnimationPlayer{}.rootMotion());
  EXPECT_EQ(AnimationPlayer{}.currentClip(), "");
}

}  // namespace
}  // namespace dv
