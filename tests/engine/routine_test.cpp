// Timed routines: scaled-time waits, self-restarting cycles, and their end with the owner.
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "platform/fields.h"

namespace dv {
namespace {

using engine::Engine;

// Ticks once a second for ever, the way the game's light cycles are written.
class Cycler : public SceneScript {
 public:
  int ticks = 0;
  void onBegin() override { start(Example()); }
  TimedRoutine Example() {
    // The wait counts scaled time, so at scale 0.5 this second takes 120 frames of 1/60 s instead
    // of 60.
    co_await wait(1.0f);
    ++ticks;
    // A fresh routine is started as this one ends, so the scheduler's count stays at one however
    // long the cycle runs.
    start(Example());
  }
  static void describe(Describe<Cycler>& d) { d.field("ticks", &Cycler::ticks); }
};
DV_SCRIPT(Cycler);

class RoutineTest : public testing::Test {
 protected:
  RoutineTest() {
    host = engine.world().create("Host");
    // The world takes ownership of the script; this pointer is only borrowed and must not be used
    // once the host is destroyed.
    cycler =
        static_cast<Cycler*>(&engine.world().addScript(host, std::make_unique<Cycler>(), "Cycler"));
    engine.world().startScene();
  }
  std::size_t routines() { return engine.world().scheduler().count(); }

  Engine engine{{.memoryStore = true}};
  SceneObject host;
  Cycler* cycler = nullptr;
};

TEST_F(RoutineTest, WaitsCountScaledSeconds) {
  struct Case {
    float scale;
    int framesBeforeTick;  // the routine starts in the first frame
  };
  for (Case c : {Case{1.0f, 60}, Case{0.5f, 120}, Case{2.0f, 30}}) {
    SCOPED_TRACE(c.scale);
    // A new engine for each case starts clock and scheduler from zero; the fixture's own engine is
    // never advanced here.
    Engine e{{.memoryStore = true}};
    SceneObject o = e.world().create("Host");
    auto& s = static_cast<Cycler&>(e.world().addScript(o, std::make_unique<Cycler>(), "Cycler"));
    e.world().startScene();
    e.clock().scale = c.scale;
    e.runFrames(c.framesBeforeTick);
    EXPECT_EQ(s.ticks, 0);
    e.frame();
    EXPECT_EQ(s.ticks, 1);
    // The restart happened in the frame of the first tick, so no start-up frame is added: at scale
    // 1 the ticks fall in frames 61 and 121.
    e.runFrames(c.framesBeforeTick);
    EXPECT_EQ(s.ticks, 2);
    EXPECT_EQ(e.world().scheduler().count(), 1u);  // exactly one copy cycles
  }
}

TEST_F(RoutineTest, TimeScaleZeroFreezesRoutines) {
  // One frame lets the routine reach its wait first, so the zero scale freezes a wait in progress
  // and not one yet to start.
  engine.frame();
  engine.clock().scale = 0;
  engine.runFrames(600);
  EXPECT_EQ(cycler->ticks, 0);
  engine.clock().scale = 1;
  engine.runFrames(60);
  EXPECT_EQ(cycler->ticks, 1);
}

TEST_F(RoutineTest, DeactivationEndsTheRoutineForGood) {
  engine.runFrames(61);
  ASSERT_EQ(cycler->ticks, 1);
  host.setActive(false);
  // The count drops at once, with no frame run in between.
  EXPECT_EQ(routines(), 0u);
  host.setActive(true);
  engine.runFrames(300);
  EXPECT_EQ(cycler->ticks, 1);  // onBegin runs once; nothing restarts the cycle
}

TEST_F(RoutineTest, DestroyAndUnloadEndRoutines) {
  engine.frame();
  host.destroy();
  engine.frame();
  EXPECT_EQ(routines(), 0u);

  SceneObject other = engine.world().create("Other");
  engine.world().addScript(other, std::make_unique<Cycler>(), "Cycler");
  // The scene has already started, so an object added now is joined by hand before its script
  // runs.
  engine.world().join(other);
  engine.frame();
  EXPECT_EQ(routines(), 1u);
  engine.world().clear();
  EXPECT_EQ(routines(), 0u);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectStopsAtItsNextWait) {
  struct SelfStopper : SceneScript {
    int steps = 0;
    void onBegin() override { start(Run()); }
    TimedRoutine Run() {
      ++steps;
      object().setActive(false);
      ++steps;  // still runs: the routine ends at its next wait
      co_await wait(0.1f);
      ++steps;
    }
  };
  SceneObject o = engine.world().create("Self");
  auto& s = static_cast<SelfStopper&>(
      engine.world().addScript(o, std::make_unique<SelfStopper>(), "SelfStopper"));
  engine.world().join(o);
  engine.runFrames(30);
  // Thirty frames are half a second, well past the 0.1 s wait, so a third step would have shown by
  // now.
  EXPECT_EQ(s.steps, 2);
  EXPECT_EQ(routines(), 1u);  // the cycler only
}

}  // namespace
}  // namespace dv
