// Script lifecycle, look-ups, destroy deferral and empty handles on scenes built in code.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "platform/fields.h"

namespace dv {
namespace {

using engine::Engine;
using engine::World;

// Shared by the probes of a test and kept outside them, so that what a script wrote in its last
// hooks can still be read once the script is gone.
std::vector<std::string> journal;

// Writes every hook it receives to the journal as "name:hook".
class Probe : public SceneScript {
 public:
  std::string label;
  // The label is read when the hook runs, so it has to be set before the script joins the world,
  // or its create entry would have no name.
  void note(const char* hook) { journal.push_back(label + ":" + hook); }
  void onCreate() override { note("create"); }
  void onEnabled() override { note("enabled"); }
  void onDisabled() override { note("disabled"); }
  void onBegin() override { note("begin"); }
  void onFrame() override { note("frame"); }
  void onFixedStep() override { note("fixed"); }
  static void describe(Describe<Probe>& d) { d.field("label", &Probe::label); }
};
DV_SCRIPT(Probe);

class LifecycleTest : public testing::Test {
 protected:
  // The journal outlives a fixture, so entries that an earlier test left untaken would otherwise
  // head the first journal read here.
  LifecycleTest() { journal.clear(); }

  SceneObject object(const std::string& name, SceneObject parent = {}, bool active = true) {
    SceneObject o = world().create(name, parent);
    // The flag goes straight into the record, not through setActive, to give the object its
    // starting state before the scene starts.
    world().record(o)->activeSelf = active;
    return o;
  }
  // Label and enabled state are set before the world gets the script, since its hooks read the one
  // and depend on the other. The world owns the script afterwards, so the returned reference lasts
  // only as long as the script does.
  Probe& probe(SceneObject o, const std::string& label, bool enabled = true) {
    auto p = std::make_unique<Probe>();
    p->label = label;
    p->setEnabled(enabled);
    return static_cast<Probe&>(world().addScript(o, std::move(p), "Probe"));
  }
  World& world() { return engine.world(); }
  // std::exchange leaves an empty journal behind, so an expectation sees just the hooks since the
  // previous take.
  std::vector<std::string> take() { return std::exchange(journal, {}); }

  Engine engine{{.memoryStore = true}};
};

using Journal = std::vector<std::string>;

// The start goes object by object, then script by script. "disabled" was added last but sits on A,
// so it comes ahead of "early" on B. It is created without being enabled, and "off", on an
// inactive object, is not even created.
TEST_F(LifecycleTest, SceneStartCreatesAndEnablesInDocumentOrderThenBeginsByExecutionOrder) {
  world().setExecutionOrder({{"Early", -10}});
  // Early inherits the probe's hooks. What ties it to the execution order is the type name passed
  // to addScript, which has to match the key given above.
  struct Early : Probe {};
  SceneObject a = object("A");
  probe(a, "a");
  auto early = std::make_unique<Early>();
  early->label = "early";
  world().addScript(object("B"), std::move(early), "Early");
  probe(object("Off", {}, false), "off");
  probe(a, "disabled", false);

  world().startScene();
  EXPECT_EQ(take(),
            (Journal{"a:create", "a:enabled", "disabled:create", "early:create", "early:enabled"}));
  // The -10 puts "early" ahead of "a", which has no entry in the order. "disabled" gets no begin,
  // since it was not enabled.
  engine.frame();
  // Frame hooks follow activation order; only onBegin follows the execution order.
  EXPECT_EQ(take(), (Journal{"early:begin", "a:begin", "a:fixed", "early:fixed", "a:frame",
                             "early:frame"}));
}

TEST_F(LifecycleTest, LateActivationCreatesOnceAndBeginsBeforeTheNextFrame) {
  SceneObject parent = object("Parent", {}, false);
  // The child's own flag is on and only the parent holds it down, so it is neither created nor run
  // until the parent is activated.
  probe(object("Child", parent), "child");
  world().startScene();
  engine.frame();
  EXPECT_TRUE(take().empty());

  // setActive runs create and enabled before it returns, which is why both are in the journal
  // before the next frame. The begin waits for that frame.
  parent.setActive(true);
  EXPECT_EQ(take(), (Journal{"child:create", "child:enabled"}));
  engine.frame();
  EXPECT_EQ(take(), (Journal{"child:begin", "child:fixed", "child:frame"}));

  // Going down and up again between frames gives one disabled and one enabled, but repeats neither
  // create nor begin.
  parent.setActive(false);
  parent.setActive(true);
  engine.frame();
  EXPECT_EQ(take(), (Journal{"child:disabled", "child:enabled", "child:fixed", "child:frame"}));
}

// An active object creates its script even when the script is disabled. The begin is held back
// until the first frame after setEnabled(true), here the second frame of the test.
TEST_F(LifecycleTest, DisabledScriptsGetNoHooksUntilEnabled) {
  Probe& p = probe(object("A"), "p", false);
  world().startScene();
  engine.frame();
  EXPECT_EQ(take(), (Journal{"p:create"}));
  p.setEnabled(true);
  engine.frame();
  EXPECT_EQ(take(), (Journal{"p:enabled", "p:begin", "p:fixed", "p:frame"}));
  p.setEnabled(false);
  engine.frame();
  EXPECT_EQ(take(), (Journal{"p:disabled"}));
}

// The fixed step passes over types without an onFixedStep of their own; the others keep the
// order they went live in, an inherited hook included, also after the lists close their gaps.
TEST_F(LifecycleTest, FixedStepsReachEveryTypeWithOneInTheOrderScriptsWentLive) {
  // Goes live between a and c but has no onFixedStep, so the fixed steps and the frames run over
  // different sets of scripts, and both orders have to come out right.
  struct FrameOnly : SceneScript {
    void onFrame() override { journal.push_back("b:frame"); }
  };
  struct Heir : Probe {};
  Probe& a = probe(object("A"), "a");
  world().addScript(object("B"), std::make_unique<FrameOnly>(), "FrameOnly");
  auto heir = std::make_unique<Heir>();
  heir->label = "c";
  world().addScript(object("C"), std::move(heir), "Heir");
  world().startScene();
  engine.frame();
  take();
  // Toggling makes a the last to go live: a, b, c becomes b, c, a. Fixed steps then run c, a and
  // frames run b, c, a.
  a.setEnabled(false);
  a.setEnabled(true);
  EXPECT_EQ(take(), (Journal{"a:disabled", "a:enabled"}));
  // Checked over two frames, so that an order which is right only straight after the change does
  // not pass.
  for (int i = 0; i < 2; ++i) {
    engine.frame();
    EXPECT_EQ(take(), (Journal{"c:fixed", "a:fixed", "b:frame", "c:frame", "a:frame"}));
  }
}

TEST_F(LifecycleTest, ScriptActivatedDuringAFrameWaitsForItsBegin) {
  struct Activator : SceneScript {
    SceneObject target;
    // This runs in both frames, but once the target is active the repeated call adds no hooks, as
    // the second journal shows.
    void onFrame() override { target.setActive(true); }
  };
  SceneObject later = object("Later", {}, false);
  probe(later, "later");
  auto act = std::make_unique<Activator>();
  act->target = later;
  world().addScript(object("A"), std::move(act), "Activator");
  world().startScene();
  // Begins and fixed steps come ahead of the frame hooks, so a script woken from onFrame has
  // missed both and gets them in the next frame.
  engine.frame();
  // Created and enabled in the frame, but no frame hook before its begin.
  EXPECT_EQ(take(), (Journal{"later:create", "later:enabled"}));
  engine.frame();
  EXPECT_EQ(take(), (Journal{"later:begin", "later:fixed", "later:frame"}));
}

TEST_F(LifecycleTest, AScriptToggledBeforeItsBeginBeginsOnce) {
  // Puts the manager's begin ahead of the panel's, so the panel is toggled while its own begin is
  // still due.
  world().setExecutionOrder({{"Manager", -10}});
  // A manager that hides every panel at begin and shows the current one again.
  struct Manager : SceneScript {
    SceneObject panel;
    void onBegin() override {
      panel.setActive(false);
      panel.setActive(true);
    }
  };
  SceneObject panel = object("Panel");
  probe(panel, "panel");
  auto m = std::make_unique<Manager>();
  m->panel = panel;
  world().addScript(object("M"), std::move(m), "Manager");
  world().startScene();
  // Two frames, so that a begin queued twice is caught even if the second one comes a frame later.
  engine.runFrames(2);
  Journal j = take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "panel:begin"), 1) << testing::PrintToString(j);
}

TEST_F(LifecycleTest, AnObjectReactivatedWhileItGoesDownComesBackWhole) {
  // Turns its object on again from inside the setActive(false) that is still taking it down. It is
  // added before the sibling, so the sibling may still be waiting for its turn at that point.
  struct Stubborn : SceneScript {
    void onDisabled() override { object().setActive(true); }
  };
  SceneObject o = object("O");
  world().addScript(o, std::make_unique<Stubborn>(), "Stubborn");
  probe(o, "sibling");
  world().startScene();
  engine.frame();
  take();
  o.setActive(false);
  engine.frame();
  EXPECT_TRUE(o.activeInHierarchy());
  Journal j = take();
  // The hooks on the way are left open. What counts is that the sibling still gets its frames and
  // is not left switched off on an active object.
  EXPECT_EQ(j.back(), "sibling:frame") << testing::PrintToString(j);
}

TEST_F(LifecycleTest, AChildLeavingItsParentInAHookHidesNoSiblingFromTheWalk) {
  // The first child leaves its parent from inside the walk; its sibling must still be reached.
  struct Leaver : SceneScript {
    // Picks the hook in which the script leaves: true for the family being woken, false for the
    // one being put to sleep.
    bool onEnable = false;
    void onEnabled() override {
      if (onEnable) object().setParent({});
    }
    void onDisabled() override {
      if (!onEnable) object().setParent({});
    }
  };
  auto family = [&](const char* name, bool active, bool leaveOnEnable) {
    SceneObject parent = object(name, {}, active);
    auto leaver = std::make_unique<Leaver>();
    leaver->onEnable = leaveOnEnable;
    // The leaver is made first, so it is child 0. When it leaves, the sibling moves from place 1
    // to 0, and a walk that simply went on to place 1 would miss it.
    world().addScript(object("Leaver", parent), std::move(leaver), "Leaver");
    SceneObject sibling = object("Sibling", parent);
    probe(sibling, name);
    return std::pair{parent, sibling};
  };
  auto [waking, wakingSibling] = family("waking", false, true);
  auto [sleeping, sleepingSibling] = family("sleeping", true, false);
  world().startScene();
  // Drops the create and enabled that the sibling of the sleeping family wrote at the start of the
  // scene.
  take();

  waking.setActive(true);
  EXPECT_TRUE(wakingSibling.activeInHierarchy());
  sleeping.setActive(false);
  EXPECT_FALSE(sleepingSibling.activeInHierarchy());
  // The siblings carry their family's name as label, so these entries show that both walks reached
  // them.
  EXPECT_EQ(take(), (Journal{"waking:create", "waking:enabled", "sleeping:disabled"}));
}

TEST_F(LifecycleTest, PartsAddedToAnActiveObjectStartWhenItJoins) {
  SceneObject o = object("O");
  world().startScene();
  engine.frame();
  probe(o, "late");
  // The object was already live when the script was added, so join is what brings the new part in.
  // Its begin then comes in the next frame.
  world().join(o);
  engine.frame();
  EXPECT_EQ(take(),
            (Journal{"late:create", "late:enabled", "late:begin", "late:fixed", "late:frame"}));
}

TEST_F(LifecycleTest, LookupsFindOnlyActiveObjects) {
  SceneObject cars = object("Cars");
  SceneObject test = object("test", cars);
  SceneObject car1 = object("PoliceCar1", test);
  SceneObject car2 = object("PoliceCar2", test, false);
  world().record(car1)->tag = "Player";
  world().record(car2)->tag = "Player";
  // Active by its own flag but below an inactive car, which is what tells activeSelf from
  // activeInHierarchy in the checks below.
  SceneObject lights = object("Lights", car2);
  world().startScene();

  EXPECT_EQ(findObject("Cars/test/PoliceCar1"), car1);
  EXPECT_FALSE(findObject("Cars/test/PoliceCar2"));
  EXPECT_FALSE(findObject("Cars/test/PoliceCar2/Lights"));  // below an inactive parent
  EXPECT_FALSE(findObject("Cars/test/Missing"));
  EXPECT_EQ(findWithTag("Player"), car1);
  EXPECT_FALSE(findWithTag("player"));  // tags compare exactly
  EXPECT_EQ(world().findAny("Cars/test/PoliceCar2/Lights"), lights);
  EXPECT_EQ(car2.findChild("Lights"), lights);  // relative look-ups ignore the active state
  EXPECT_TRUE(lights.activeSelf());
  EXPECT_FALSE(lights.activeInHierarchy());

  // Swapping the two cars shows in the look-ups at once: no frame runs before the checks.
  car1.setActive(false);
  car2.setActive(true);
  EXPECT_EQ(findWithTag("Player"), car2);
  EXPECT_EQ(findObject("Cars/test/PoliceCar2/Lights"), lights);
  EXPECT_EQ(lights.path(), "Cars/test/PoliceCar2/Lights");
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameWithChildren) {
  struct Destroyer : SceneScript {
    SceneObject target;
    bool seenAfterRequest = false;
    void onFrame() override {
      target.destroy();
      // This is the proof of the delay. The journal alone would not show it, since the child went
      // live before the destroyer and has had its frame hook by now.
      seenAfterRequest = target.valid();
    }
  };
  SceneObject victim = object("Victim");
  SceneObject child = object("Child", victim);
  probe(child, "child");
  auto d = std::make_unique<Destroyer>();
  d->target = victim;
  // The reference can still be read after the frame because the destroyer sits on an object of its
  // own, which is not destroyed.
  Destroyer& destroyer =
      static_cast<Destroyer&>(world().addScript(object("D"), std::move(d), "Destroyer"));
  world().startScene();
  engine.frame();

  EXPECT_TRUE(destroyer.seenAfterRequest);
  EXPECT_FALSE(victim.valid());
  EXPECT_FALSE(child.valid());
  EXPECT_EQ(take(), (Journal{"child:create", "child:enabled", "child:begin", "child:fixed",
                             "child:frame", "child:disabled"}));
  // A reused slot does not revive the old handle.
  SceneObject fresh = world().create("Fresh");
  // The index is the same, yet one handle is valid and the other is not, so an index alone does
  // not identify an object.
  EXPECT_EQ(fresh.index(), victim.index());
  EXPECT_TRUE(fresh.valid());
  EXPECT_FALSE(victim.valid());
  EXPECT_FALSE(findObject("Victim"));
}

TEST_F(LifecycleTest, EmptyHandlesDoNothingAndReadNeutral) {
  SceneObject o = object("Gone");
  world().startScene();
  o.destroy();
  engine.frame();
  // Takes both kinds of dead handle through the same checks: one that never had an object, and one
  // whose object went at the end of the frame.
  for (SceneObject h : {SceneObject{}, o}) {
    h.setActive(true);
    h.setPosition({1, 2, 3});
    h.rotate({0, 90, 0});
    h.destroy();
    EXPECT_FALSE(h.valid());
    EXPECT_EQ(h.name(), "");
    EXPECT_EQ(h.position(), Vec3{});
    EXPECT_FALSE(h.activeInHierarchy());
    EXPECT_EQ(h.script<Probe>(), nullptr);
    EXPECT_FALSE(h.sound().exists());
    EXPECT_FALSE(h.body().exists());
    EXPECT_EQ(h.childCount(), 0u);
  }
}

TEST_F(LifecycleTest, RemovedScriptStopsAtTheEndOfTheFrame) {
  SceneObject a = object("A");
  Probe& p = probe(a, "p");
  world().startScene();
  engine.frame();
  take();
  a.removeScript(&p);
  // The removal is only requested so far: the script can still be found, and gets one more fixed
  // step and frame before it is disabled. The reference p must not be used after that frame.
  EXPECT_NE(a.script<Probe>(), nullptr);
  engine.frame();
  EXPECT_EQ(take(), (Journal{"p:fixed", "p:frame", "p:disabled"}));
  EXPECT_EQ(a.script<Probe>(), nullptr);
}

TEST_F(LifecycleTest, WorldPoseFollowsParentsAndOwnAxes) {
  SceneObject parent = object("Parent");
  SceneObject child = object("Child", parent);
  world().startScene();
  parent.setPosition({10, 0, 0});
  parent.setEulerAngles({0, 90, 0});
  child.setLocalPosition({0, 0, 1});
  // The parent's quarter turn takes the child's local +z to world +x, so 1 along z ends up at 10 +
  // 1 = 11.
  EXPECT_TRUE(approxEqual(child.position(), Vec3{11, 0, 0}));
  EXPECT_TRUE(approxEqual(child.forward(), Vec3{1, 0, 0}));

  child.translate({0, 0, 2});  // along its own forward, which is world +x
  EXPECT_TRUE(approxEqual(child.position(), Vec3{13, 0, 0}));
  child.setPosition({0, 5, 0});
  EXPECT_TRUE(approxEqual(child.position(), Vec3{0, 5, 0}));
  child.setPositionAndRotation({3, 4, 5}, Quat::euler({0, 30, 0}));  // both in world space
  EXPECT_TRUE(approxEqual(child.position(), Vec3{3, 4, 5}));
  EXPECT_TRUE(approxEqual(child.rotation(), Quat::euler({0, 30, 0})));
  // A world turn of 30 under a parent turned by 90 leaves 30 - 90 = -60 as the local turn.
  EXPECT_TRUE(approxEqual(child.localRotation(), Quat::euler({0, -60, 0})));
  child.setPosition({0, 5, 0});
  child.setRotation(Quat::euler({0, 90, 0}));

  // Leaving the parent keeps the world pose, so losing the parent's offset and turn must not make
  // the child jump.
  child.setParent({});
  EXPECT_TRUE(approxEqual(child.position(), Vec3{0, 5, 0}));
  EXPECT_TRUE(approxEqual(child.rotation(), Quat::euler({0, 90, 0})));
  child.lookAt({0, 5, -10});
  EXPECT_TRUE(approxEqual(child.forward(), Vec3{0, 0, -1}));
}

// A root with nothing below it takes a pose without any other work; one with children, or one
// that has just become a parent or a child, must still carry the hierarchy along.
TEST_F(LifecycleTest, RootsMovedInOneChangeCarryTheirChildrenAndReadBackInOneLookUp) {
  SceneObject car = object("Car");
  SceneObject other = object("Other");
  world().startScene();
  std::vector<std::uint32_t> moved;
  // Takes away the moves noted while the scene was built, so that the next call reports just those
  // made below.
  world().takeMoved(moved);
  const Quat turned = Quat::euler({0, 90, 0});

  car.setPositionAndRotation({1, 0, 0}, turned);
  SceneObject lamp = object("Lamp", car);  // the car becomes a parent after its last move
  lamp.setLocalPosition({0, 0, 2});
  // With the car turned by 90 degrees, the lamp's 2 along z points to world +x: 1 + 2 = 3.
  EXPECT_TRUE(approxEqual(lamp.position(), Vec3{3, 0, 0}));
  car.setPositionAndRotation({1, 0, 5}, Quat::identity());
  Vec3 p;
  Quat q;
  EXPECT_TRUE(lamp.positionAndRotation(p, q));
  EXPECT_TRUE(approxEqual(p, Vec3{1, 0, 7}));
  EXPECT_TRUE(approxEqual(q, Quat::identity()));
  world().takeMoved(moved);
  // The test asks which objects moved, not in what order. The car was created first and has the
  // lower index; it is listed once although it moved twice.
  std::sort(moved.begin(), moved.end());
  EXPECT_EQ(moved, (std::vector<std::uint32_t>{car.index(), lamp.index()}));

  lamp.setParent(other);  // the car has no child left; the lamp keeps its place
  car.setPositionAndRotation({-4, 0, 0}, turned);
  EXPECT_TRUE(approxEqual(lamp.position(), Vec3{1, 0, 7}));
  // The new parent stood unturned at the origin, so the lamp's local position is (1, 0, 7), and
  // raising the parent by 10 gives (1, 10, 7).
  other.setPositionAndRotation({0, 10, 0}, Quat::identity());
  EXPECT_TRUE(approxEqual(lamp.position(), Vec3{1, 10, 7}));
  lamp.setParent({});
  lamp.setPositionAndRotation({2, 0, 0}, turned);
  lamp.setParent(car);  // a root moved in one change, then a child: its world pose is kept
  EXPECT_TRUE(lamp.positionAndRotation(p, q));
  EXPECT_TRUE(approxEqual(p, Vec3{2, 0, 0}));
  EXPECT_TRUE(approxEqual(q, turned));
  // From the car at x = -4 the lamp lies 6 along world +x, which is the turned car's own +z, hence
  // (0, 0, 6).
  EXPECT_TRUE(approxEqual(lamp.localPosition(), Vec3{0, 0, 6}));

  car.destroy();
  engine.frame();
  // Marker values: a failed look-up that wrote even a default pose would change them.
  p = {9, 9, 9};
  q = turned;
  EXPECT_FALSE(lamp.positionAndRotation(p, q));  // gone with its parent: nothing is written
  EXPECT_FALSE(SceneObject{}.positionAndRotation(p, q));
  EXPECT_EQ(p, (Vec3{9, 9, 9}));
  EXPECT_EQ(q, turned);
}

}  // namespace
}  // namespace dv
