// Physics on scenes built in code: zone and hit hooks, their routing and pairing rules, changes
// made from inside hooks, the kinematic switch, collider shapes and the queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/physics_components.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine.h"
#include "platform/components.h"

namespace dv {
namespace {

using namespace engine;
using Journal = std::vector<std::string>;

// What each object's probe heard, by object name; kept outside the probes, which may be destroyed.
std::map<std::string, Journal> heard;
// Strength of each hit, by the name of the object whose probe heard it, in the order of that
// object's "hit" entries. Like the journals it is shared by all tests here: probes append while
// frames run, the fixture's constructor empties both maps, and the tests read them afterwards.
// Reading a name that heard nothing creates an empty entry, so it compares equal to an empty
// Journal.
std::map<std::string, std::vector<float>> impulses;

// Writes each zone and hit hook it hears as "hook:other", and may react to an enter.
class PhysicsProbe : public SceneScript {
 public:
  // Runs after the entry has been written, so a reaction that destroys or switches off an object
  // cannot lose the "enter" that set it off. Left empty, it is skipped.
  std::function<void(SceneObject self, SceneObject other)> onEnter;

  void onZoneEnter(SceneObject o) override {
    note("enter", o);
    if (onEnter) onEnter(object(), o);
  }
  void onZoneStay(SceneObject o) override { note("stay", o); }
  void onZoneExit(SceneObject o) override { note("exit", o); }
  void onHit(const Hit& h) override {
    note("hit", h.other);
    // Appended together with the note, so a probe's impulses and its "hit" entries have the same
    // length.
    impulses[object().name()].push_back(h.impulse);
  }

 private:
  // Journals are kept by object name, so objects with probes need different names within a scene,
  // or their entries would mix.
  void note(const char* hook, SceneObject o) {
    heard[object().name()].push_back(std::string(hook) + ":" + o.name());
  }
};

// Builds the full journal of one stay in a zone: visit("Car", 2) is enter, stay, stay, exit. The
// step that begins an overlap brings both an enter and a stay, so the number of stays equals the
// number of steps spent inside.
Journal visit(const std::string& other, int stays) {
  Journal j{"enter:" + other};
  j.insert(j.end(), static_cast<std::size_t>(stays), "stay:" + other);
  j.push_back("exit:" + other);
  return j;
}

// The entries of a journal about one other object.
Journal about(const Journal& j, const std::string& other) {
  Journal mine;
  // The colon is part of the suffix; without it "Car" would also match an object named "OldCar".
  for (const std::string& e : j)
    if (e.ends_with(":" + other)) mine.push_back(e);
  return mine;
}

// Holds one engine and the helpers that build a scene in it. A test creates objects, adds
// colliders, bodies and probes, calls startScene and then runs frames; whatever it adds to a
// running scene has to be joined by hand.
class PhysicsTest : public testing::Test {
 protected:
  PhysicsTest() {
    // The maps are global and outlive each test's engine, so entries of the test before would
    // otherwise be counted here.
    heard.clear();
    impulses.clear();
  }
  World& world() { return engine.world(); }
  PhysicsWorld& physics() { return engine.physics(); }

  // `at` is relative to the parent.
  SceneObject object(const std::string& name, Vec3 at = {}, SceneObject parent = {}) {
    SceneObject o = world().create(name, parent);
    o.setLocalPosition(at);
    return o;
  }
  // The world takes ownership of the component; the reference returned is good for as long as the
  // component lives. The cast is sound because the object was made as a C in the same expression.
  template <class C, class... Args>
  C& add(SceneObject o, Args&&... args) {
    return static_cast<C&>(
        world().addComponent(o, std::make_unique<C>(std::forward<Args>(args)...)));
  }
  BoxCollider& box(SceneObject o, Vec3 size, bool trigger = false) {
    return add<BoxCollider>(o, size, trigger);
  }
  PhysicsProbe& probe(SceneObject o) {
    return static_cast<PhysicsProbe&>(
        world().addScript(o, std::make_unique<PhysicsProbe>(), "PhysicsProbe"));
  }
  // The expectations count on one physics step of 1/60 s per frame: a frame spent inside a zone is
  // one stay, and a frame of free fall adds 9.81/60 m/s.
  void frames(int n) { engine.runFrames(n); }

  // gtest builds a new fixture for each test, so no scene or body carries over from one to the
  // next.
  Engine engine{{.memoryStore = true}};
};

// --- zones -----------------------------------------------------------------------------------

struct PassCase {
  // Becomes the end of the test's name, so gtest wants it unique and made of letters, digits and
  // underscores.
  const char* name;
  // The cases spell out one rule: a zone is heard when at least one side is a trigger and at least
  // one side has a body. Two static colliders fail the second half, two solid bodies the first.
  bool moverHasBody, moverIsTrigger, zoneHasBody, zoneIsTrigger;
  bool heard;
};

class ZonePass : public PhysicsTest, public testing::WithParamInterface<PassCase> {};

// A 1 m mover crosses a 2 m zone in 0.3 m steps; no position lies within reach of an edge.
TEST_P(ZonePass, EntersStaysEveryStepAndExitsOnlyWhenABodyTakesPart) {
  const PassCase& c = GetParam();
  SceneObject zone = object("Zone");
  box(zone, {2, 2, 2}, c.zoneIsTrigger);
  // Mass 1 and kinematic: the body takes part in zones but goes only where the test puts it.
  if (c.zoneHasBody) add<BodyComponent>(zone, 1.0f, true);
  SceneObject mover = object("Mover", {-4.95f, 0, 0});
  box(mover, {1, 1, 1}, c.moverIsTrigger);
  if (c.moverHasBody) add<BodyComponent>(mover, 1.0f, true);
  probe(zone);
  probe(mover);
  world().startScene();

  // The half sizes add up to 1.5 m. Step 12 is at -1.35 and step 21 at 1.35, which makes the ten
  // stays expected below; steps 11 and 22 are at -1.65 and 1.65, so each position is 0.15 m or
  // more from the edge.
  for (int i = 0; i <= 33; ++i) {
    mover.setPosition({-4.95f + 0.3f * static_cast<float>(i), 0, 0});
    frames(1);
  }
  EXPECT_EQ(heard["Zone"], c.heard ? visit("Mover", 10) : Journal{});
  EXPECT_EQ(heard["Mover"], c.heard ? visit("Zone", 10) : Journal{});
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ZonePass,
    testing::Values(
        PassCase{"KinematicSolidThroughStaticTrigger", true, false, false, true, true},
        PassCase{"KinematicTriggerThroughStaticSolid", true, true, false, false, true},
        PassCase{"KinematicTriggerThroughKinematicTrigger", true, true, true, true, true},
        PassCase{"StaticSolidThroughStaticTrigger", false, false, false, true, false},
        PassCase{"KinematicSolidThroughKinematicSolid", true, false, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Bullet reports points a little before shapes meet; the zone waits for the real overlap. The
// ball comes 5 mm from the round zone, where their bounds already overlap.
TEST_F(PhysicsTest, ZoneBeginsOnlyWhenTheShapesOverlap) {
  add<CylinderCollider>(object("Zone"), 1.0f, 2.0f, true);
  SceneObject mover = object("Mover", {-3, 0, -3});
  add<SphereCollider>(mover, 0.5f);
  add<BodyComponent>(mover, 1.0f, true);
  probe(mover);
  world().startScene();

  frames(1);
  // The centres are 1.0642 * 1.4142 = 1.505 m apart and the radii add up to 1.5, which leaves the
  // 5 mm. The ball's bounds reach to x = -0.5642, well past the zone's at -1.
  mover.setPosition({-1.0642f, 0, -1.0642f});
  // Several frames, so that a near pair kept from one step to the next gets its chance to begin
  // wrongly.
  frames(3);
  EXPECT_EQ(heard["Mover"], Journal{});
  // Now 0.95 * 1.4142 = 1.343 m apart, a real overlap of about 0.16 m.
  mover.setPosition({-0.95f, 0, -0.95f});
  frames(1);
  EXPECT_EQ(heard["Mover"], (Journal{"enter:Zone", "stay:Zone"}));
}

// The poses of two boxes and whether they truly overlap. In EdgesApart the direction (1, 1, 1)
// separates them: the centres are (2.1 + 2.1 + 1.5) / 1.732 = 3.29 m apart along it, while each
// box reaches 1.39 m, 2.79 together. EdgesCrossing has 4.4 / 1.732 = 2.54 m and so meets.
struct TurnedCase {
  const char* name;
  Quat zoneTurn, moverTurn;
  Vec3 moverAt;
  bool meet;
};

class ZoneTurned : public PhysicsTest, public testing::WithParamInterface<TurnedCase> {};

// Two 2 m boxes turned against each other whose bounds overlap: they meet only where the boxes
// do. The first pair is kept apart by no face of either, only by a pair of their edges; the third
// by a face alone.
TEST_P(ZoneTurned, TurnedBoxesMeetOnlyWhereTheyOverlap) {
  const TurnedCase& c = GetParam();
  SceneObject zone = object("Zone");
  zone.setRotation(c.zoneTurn);
  box(zone, {2, 2, 2}, true);
  SceneObject mover = object("Mover", c.moverAt);
  mover.setRotation(c.moverTurn);
  box(mover, {2, 2, 2});
  add<BodyComponent>(mover, 1.0f, true);
  probe(mover);
  world().startScene();

  frames(2);
  // Only whether anything was heard counts here; the exact entries are checked by the other zone
  // tests.
  EXPECT_EQ(!heard["Mover"].empty(), c.meet);
}

const Quat kTurnX = Quat::axisAngle(Vec3::right(), 45);
const Quat kTurnY = Quat::axisAngle(Vec3::up(), 45);
const Quat kTurnZ = Quat::axisAngle(Vec3::forward(), 45);

// For the corner cases, look along the diagonal between x and y. The turned zone reaches 1 m and
// the mover's corner 1.414, together 2.414. At 1.9, 1.9 the centres are 2.687 m apart, so a gap
// remains though the bounds overlap; at 1.5, 1.5 they are 2.121 apart and the corner is inside.
INSTANTIATE_TEST_SUITE_P(
    Physics, ZoneTurned,
    testing::Values(TurnedCase{"EdgesApart", kTurnX, kTurnY, {2.1f, 2.1f, 1.5f}, false},
                    TurnedCase{"EdgesCrossing", kTurnX, kTurnY, {1.6f, 1.6f, 1.2f}, true},
                    TurnedCase{"FaceApart", kTurnX, kTurnZ* kTurnX, {1.6f, 2.7f, 0}, false},
                    TurnedCase{"CornerOffAFace", kTurnZ, Quat::identity(), {1.9f, 1.9f, 0}, false},
                    TurnedCase{"CornerInAFace", kTurnZ, Quat::identity(), {1.5f, 1.5f, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct VanishCase {
  const char* name;
  // Called between frames, so the change comes from outside any physics hook.
  std::function<void(SceneObject car)> vanish;
  int frames;  // a destroy waits for the end of the frame, after one more step
};

class ZoneVanish : public PhysicsTest, public testing::WithParamInterface<VanishCase> {};

TEST_P(ZoneVanish, EndsTheZoneOfTheOtherSideAtOnce) {
  const VanishCase& c = GetParam();
  SceneObject zone = object("Zone");
  box(zone, {4, 4, 4}, true);
  SceneObject traffic = object("Traffic");
  // Under a parent only so that one case can switch off the parent and leave the car's own state
  // alone.
  SceneObject car = object("Car", {}, traffic);
  box(car, {1, 1, 1});
  add<BodyComponent>(car, 1.0f, true);
  probe(zone);
  world().startScene();

  frames(2);
  c.vanish(car);
  frames(c.frames);
  // Two frames ran before the change. The destroyed car is there for one more step and gets a
  // third stay; the other cases run no further frame, so their exit has to arrive within the call
  // that made the change.
  Journal expected = visit("Car", 2 + c.frames);
  EXPECT_EQ(heard["Zone"], expected);
  // More frames must add nothing: no second exit, and no stay from a pair left behind.
  frames(2);
  EXPECT_EQ(heard["Zone"], expected);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ZoneVanish,
    testing::Values(VanishCase{"Destroyed", [](SceneObject car) { car.destroy(); }, 1},
                    VanishCase{"Deactivated", [](SceneObject car) { car.setActive(false); }, 0},
                    VanishCase{"ParentDeactivated",
                               [](SceneObject car) { car.parent().setActive(false); }, 0},
                    VanishCase{"ColliderDisabled",
                               [](SceneObject car) { car.collider().setEnabled(false); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ZoneExitsWhenTheSceneIsTornDown) {
  SceneObject car = object("Car");
  box(car, {1, 1, 1});
  add<BodyComponent>(car, 1.0f, true);
  SceneObject zone = object("Zone");
  box(zone, {4, 4, 4}, true);
  probe(zone);
  world().startScene();

  frames(1);
  // Clearing the world has to deliver the exit itself, as no frame follows. The probe goes with
  // the scene, but its journal does not.
  world().clear();
  EXPECT_EQ(heard["Zone"], visit("Car", 1));
}

// The objects of the next scene take the freed slots, some still marked as moved when the scene
// went: a zone there must follow its object all the same.
TEST_F(PhysicsTest, AZoneOfTheNextSceneFollowsItsObject) {
  for (const char* name : {"Zone", "Car"}) box(object(name), {1, 1, 1}, true);
  world().startScene();
  frames(1);
  // Moved after the last frame and cleared before the next, so no step has dealt with these moves
  // when the objects go.
  world().find("Zone").setPosition({1, 0, 0});
  world().find("Car").setPosition({1, 0, 0});
  world().clear();

  SceneObject zone = object("Zone", {10, 0, 0});
  box(zone, {1, 1, 1}, true);
  SceneObject car = object("Car");
  box(car, {1, 1, 1});
  add<BodyComponent>(car, 1.0f, true);
  probe(car);
  world().startScene();
  // A step with the new zone still 10 m away, so that the move after it is what brings the two
  // together.
  frames(1);
  zone.setPosition({0, 0, 0});
  frames(1);
  EXPECT_EQ(heard["Car"], (Journal{"enter:Zone", "stay:Zone"}));
}

struct FollowCase {
  const char* name;
  // Done to the zone (a body-less trigger away from the car) between frames; returns the zone.
  std::function<SceneObject(Engine&, SceneObject zone)> disturb;
};

class ZoneFollows : public PhysicsTest, public testing::WithParamInterface<FollowCase> {};

// The zone has no body, so nothing but its object's moves tells physics where it is. Each case
// disturbs that link in its own way, and then one plain move onto the car must still arrive.
TEST_P(ZoneFollows, AZoneFollowsItsObjectWhateverHappenedToItBefore) {
  SceneObject car = object("Car");
  box(car, {1, 1, 1});
  add<BodyComponent>(car, 1.0f, true);
  probe(car);
  SceneObject zone = object("Zone", {10, 0, 0});
  box(zone, {1, 1, 1}, true);
  world().startScene();
  frames(1);
  // The case hands back the zone to go on with, since one of them replaces it by a new object with
  // another name; the expected entries therefore use zone.name().
  zone = GetParam().disturb(engine, zone);
  frames(1);
  // Makes sure the disturbed zone is still clear of the car, so that an enter heard later can only
  // come from the move below.
  ASSERT_EQ(heard["Car"], Journal{});
  zone.setPosition({0, 0, 0});
  frames(1);
  EXPECT_EQ(heard["Car"], (Journal{"enter:" + zone.name(), "stay:" + zone.name()}));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ZoneFollows,
    testing::Values(
        FollowCase{"MovedWhileInactive",
                   [](Engine& e, SceneObject z) {
                     z.setActive(false);
                     z.setPosition({20, 0, 0});
                     // This frame runs while the zone is off, so a physics step passes with the
                     // move made and the zone not taking part.
                     e.runFrames(1);
                     z.setActive(true);
                     return z;
                   }},
        FollowCase{"MovedWhileDisabled",
                   [](Engine& e, SceneObject z) {
                     z.collider().setEnabled(false);
                     z.setPosition({20, 0, 0});
                     e.runFrames(1);
                     z.collider().setEnabled(true);
                     return z;
                   }},
        FollowCase{"OffAndOnInOneFrame",
                   [](Engine&, SceneObject z) {
                     // The move, both switches off and both back on fall between two steps, so
                     // physics sees only the result of them all.
                     z.setPosition({20, 0, 0});
                     z.setActive(false);
                     z.setActive(true);
                     z.collider().setEnabled(false);
                     z.collider().setEnabled(true);
                     return z;
                   }},
        FollowCase{"Rescaled",
                   [](Engine& e, SceneObject z) {
                     // Doubled, the zone still reaches only from x = 9 to 11, clear of the car at
                     // 0.
                     z.setLocalScale({2, 2, 2});
                     e.runFrames(1);
                     z.setLocalScale({1, 1, 1});
                     return z;
                   }},
        FollowCase{
            "RebornInItsFreedSlot",
            [](Engine& e, SceneObject z) {
              z.setPosition({20, 0, 0});
              z.destroy();
              // A destroy takes effect at the end of the frame, so one has to run before the slot
              // can be used again.
              e.runFrames(1);
              SceneObject again = e.world().create("Again");
              again.setPosition({30, 0, 0});
              e.world().addComponent(again, std::make_unique<BoxCollider>(Vec3{1, 1, 1}, true));
              // The scene is already running, so the new object must be joined; startScene brought
              // in only what existed then.
              e.world().join(again);
              return again;
            }},
        FollowCase{"UnderAMovingKinematicBody",
                   [](Engine& e, SceneObject z) {
                     SceneObject carrier = e.world().create("Carrier");
                     carrier.setPosition({20, 0, 0});
                     e.world().addComponent(carrier, std::make_unique<BodyComponent>(1.0f, true));
                     e.world().join(carrier);
                     z.setParent(carrier);
                     e.runFrames(1);
                     carrier.setPosition({25, 0, 0});
                     e.runFrames(1);
                     // Dynamic and back to kinematic with no step between, while the zone hangs
                     // under the body.
                     carrier.body().setKinematic(false);
                     carrier.body().setKinematic(true);
                     carrier.setPosition({30, 0, 0});
                     e.runFrames(1);
                     // Ends as the other cases do, as a zone with no body above it.
                     z.setParent({});
                     return z;
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// A car's own sensor does not see the car; the script on the car's root hears the sensor's zone.
TEST_F(PhysicsTest, CollidersOfOneBodyNeverMeetAndTheBodyHearsItsChildren) {
  SceneObject car = object("Car");
  add<BodyComponent>(car, 1.0f, true);
  box(car, {2, 2, 2});
  SceneObject sensor = object("Sensor", {}, car);
  box(sensor, {3, 3, 3}, true);
  // The gate spans x = 1.3 to 1.9. The sensor reaches 1.5 and the car's box only 1.0.
  SceneObject gate = object("Gate", {1.6f, 0, 0});  // overlaps the sensor, not the car's box
  box(gate, {0.6f, 0.6f, 0.6f}, true);
  probe(car);
  probe(sensor);
  probe(gate);
  world().startScene();

  frames(2);
  EXPECT_EQ(heard["Sensor"], (Journal{"enter:Gate", "stay:Gate", "stay:Gate"}));
  // Also shows that the car's journal has no entry of its own box meeting the sensor.
  EXPECT_EQ(heard["Car"], heard["Sensor"]);
  // In a zone the other side is the object carrying the collider, so the gate hears of the sensor
  // and not of the car whose body it belongs to.
  EXPECT_EQ(heard["Gate"], (Journal{"enter:Sensor", "stay:Sensor", "stay:Sensor"}));
}

TEST_F(PhysicsTest, AColliderAddedToAnActiveObjectJoinsWithIt) {
  SceneObject zone = object("Zone");
  box(zone, {4, 4, 4}, true);
  probe(zone);
  SceneObject car = object("Car");
  add<BodyComponent>(car, 1.0f, true);
  world().startScene();
  frames(1);
  box(car, {1, 1, 1});
  // The box came after startScene, so it has to be joined before the zone can notice it; both
  // frames after that count as stays.
  world().join(car);
  frames(2);
  EXPECT_EQ(heard["Zone"], (Journal{"enter:Car", "stay:Car", "stay:Car"}));
}

TEST_F(PhysicsTest, AScriptEnabledInAZoneHookHearsNothingBeforeItsBegin) {
  // Checks inside the hooks themselves, so a call that comes too early fails at the moment it
  // happens, and then records it as usual.
  struct Late : PhysicsProbe {
    bool begun = false;
    void onBegin() override { begun = true; }
    void onZoneEnter(SceneObject o) override {
      EXPECT_TRUE(begun) << "enter before begin";
      PhysicsProbe::onZoneEnter(o);
    }
    void onZoneStay(SceneObject o) override {
      EXPECT_TRUE(begun) << "stay before begin";
      PhysicsProbe::onZoneStay(o);
    }
  };
  SceneObject zone = object("Zone");
  box(zone, {4, 4, 4}, true);
  SceneObject car = object("Car");
  box(car, {1, 1, 1});
  add<BodyComponent>(car, 1.0f, true);
  auto& late = static_cast<Late&>(world().addScript(zone, std::make_unique<Late>(), "Late"));
  // Disabled before the scene starts, so its onBegin is still to come when the car's hook enables
  // it.
  late.setEnabled(false);
  // Enabled in the middle of dispatching the very pair it sits in, the moment at which an event
  // could overtake onBegin.
  probe(car).onEnter = [&](SceneObject, SceneObject) { late.setEnabled(true); };
  world().startScene();
  frames(3);
  // Without this the test would pass for a script that was never enabled, since its hooks would
  // not run either.
  EXPECT_TRUE(late.begun);
}

TEST_F(PhysicsTest, ReparentingABodyKeepsItsMotionAndItsContacts) {
  SceneObject ground = object("Ground");
  box(ground, {10, 1, 10});
  SceneObject group = object("Group");
  SceneObject ball = object("Ball", {0, 1, 0});
  add<SphereCollider>(ball, 0.5f);
  BodyComponent& body = add<BodyComponent>(ball, 1.0f, false);
  probe(ball);
  // At x = 20 it is beyond the ground's edge at 5, and it starts high enough to be in free fall
  // throughout the test.
  SceneObject faller = object("Faller", {20, 100, 0});
  add<SphereCollider>(faller, 0.5f);
  BodyComponent& falling = add<BodyComponent>(faller, 1.0f, false);
  world().startScene();
  frames(120);
  // Counts entries instead of comparing journals, because a second landing would show as a second
  // "hit:Ground".
  auto hits = [&] { return std::count(heard["Ball"].begin(), heard["Ball"].end(), "hit:Ground"); };
  ASSERT_EQ(hits(), 1);
  Vec3 fallingBefore = falling.velocity();
  ball.setParent(group);
  faller.setParent(group);
  frames(10);
  EXPECT_EQ(hits(), 1) << "a resting ball moved under another parent did not crash again";
  EXPECT_NEAR(body.velocity().y, 0, 0.1f);
  // Falling speed is negative and grows downwards. A body rebuilt at rest by the reparenting would
  // have only ten steps of fall, about -1.6 m/s, against more than two seconds' worth.
  EXPECT_LT(falling.velocity().y, fallingBefore.y) << "it kept falling";
}

TEST_F(PhysicsTest, AColliderMovedUnderABodyBelongsToItFromThen) {
  SceneObject car = object("Car");
  add<BodyComponent>(car, 1.0f, true);
  box(car, {2, 2, 2});
  SceneObject sensor = object("Sensor");
  box(sensor, {3, 3, 3}, true);
  probe(sensor);
  world().startScene();
  frames(1);
  // While the sensor stands alone it does see the car, which gives the exit below something to
  // end.
  EXPECT_EQ(heard["Sensor"], (Journal{"enter:Car", "stay:Car"}));

  heard.clear();
  sensor.setParent(car);
  frames(1);
  // Exactly one entry: the step after the move brings the exit and no further stay.
  EXPECT_EQ(heard["Sensor"], (Journal{"exit:Car"})) << "a car's own zone does not see the car";
}

TEST_F(PhysicsTest, AZoneActivatedInAFixedStepBeginsBeforeItHearsAnything) {
  struct Late : SceneScript {
    Journal said;
    void onBegin() override { said.push_back("begin"); }
    void onZoneEnter(SceneObject o) override { said.push_back("enter:" + o.name()); }
  };
  struct Waker : SceneScript {
    SceneObject target;
    // Called on every step, but only the first call changes anything; the zone is active
    // afterwards.
    void onFixedStep() override { target.setActive(true); }
  };
  SceneObject car = object("Car");
  add<BodyComponent>(car, 1.0f, true);
  box(car, {1, 1, 1});
  SceneObject zone = object("Zone");
  box(zone, {3, 3, 3}, true);
  // Written straight into the record before the scene starts, so the zone starts out inactive and
  // its script has not begun when Waker turns it on.
  world().record(zone)->activeSelf = false;
  auto& late = static_cast<Late&>(world().addScript(zone, std::make_unique<Late>(), "Late"));
  auto waker = std::make_unique<Waker>();
  // Set while the test still holds the script, as ownership passes to the world in the next line.
  waker->target = zone;
  world().addScript(object("Waker"), std::move(waker), "Waker");
  world().startScene();
  frames(1);
  // One frame is enough for all of it: activation in the fixed step, then begin, then the enter.
  EXPECT_EQ(late.said, (Journal{"begin", "enter:Car"}));
}

struct ReactCase {
  const char* name;
  std::function<void(SceneObject zone, SceneObject car)> react;
  // What the two probes should hold after three frames. The sides differ, because a change made in
  // the zone's hook can silence one and not the other.
  Journal zoneHears, carHears;
};

class ZoneReact : public PhysicsTest, public testing::WithParamInterface<ReactCase> {};

// Hooks change the world mid-dispatch; the exits those changes cause still arrive, after the
// events already gathered.
TEST_P(ZoneReact, ChangesMadeInAHookTakeEffectAfterTheDispatch) {
  const ReactCase& c = GetParam();
  SceneObject zone = object("Zone");
  box(zone, {4, 4, 4}, true);
  SceneObject car = object("Car");
  box(car, {1, 1, 1});
  add<BodyComponent>(car, 1.0f, true);
  probe(zone).onEnter = c.react;
  probe(car);
  world().startScene();

  // Only the first frame is needed for the reaction; the other two would show stays from a pair
  // that was not really ended.
  frames(3);
  EXPECT_EQ(heard["Zone"], c.zoneHears);
  EXPECT_EQ(heard["Car"], c.carHears);
}

// The zone hears its enter before the car does. A car deactivated there hears nothing at all,
// while a destroyed one lasts to the end of the frame and still gets its enter and stay. A zone
// that deactivates itself keeps only the enter already written, and the car hears a whole visit of
// one step.
INSTANTIATE_TEST_SUITE_P(
    Physics, ZoneReact,
    testing::Values(ReactCase{"DeactivateOther",
                              [](SceneObject, SceneObject car) { car.setActive(false); },
                              visit("Car", 1),
                              {}},
                    ReactCase{"DestroyOther",
                              [](SceneObject, SceneObject car) { car.destroy(); },
                              visit("Car", 1),
                              {"enter:Zone", "stay:Zone"}},
                    ReactCase{"DeactivateSelf",
                              [](SceneObject zone, SceneObject) { zone.setActive(false); },
                              {"enter:Car"},
                              visit("Zone", 1)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AZoneSpawnedInAHookJoinsAtTheNextStep) {
  SceneObject zone = object("Zone");
  box(zone, {4, 4, 4}, true);
  SceneObject car = object("Car");
  box(car, {1, 1, 1});
  add<BodyComponent>(car, 1.0f, true);
  probe(zone).onEnter = [&](SceneObject, SceneObject) {
    SceneObject spawned = object("Spawned");
    box(spawned, {2, 2, 2}, true);
    probe(spawned);
    world().join(spawned);
  };
  world().startScene();

  // The first step runs the hook and the second is the first that includes the new zone, so there
  // is one stay. Joining within the first step would give two.
  frames(2);
  EXPECT_EQ(heard["Spawned"], (Journal{"enter:Car", "stay:Car"}));
}

// --- hits ------------------------------------------------------------------------------------

enum class Motion { None, Kinematic, Dynamic };

struct HitCase {
  const char* name;
  Motion ball, ground;
  float ballHeight;  // the ground's top is at 0.5, the ball's radius 0.5
  bool hits;
};

class Hits : public PhysicsTest, public testing::WithParamInterface<HitCase> {
 protected:
  // Gravity is off for the ground, so that a dynamic ground stays in place until the ball lands on
  // it.
  void giveBody(SceneObject o, Motion m) {
    if (m == Motion::None) return;
    add<BodyComponent>(o, m == Motion::Dynamic ? 50.0f : 1.0f, m == Motion::Kinematic).useGravity =
        o.name() != "Ground";
  }
};

// The ball's sphere sits on a child, so hooks reach both the child and the ball's root, and the
// ground hears of the ball's body. Resting contact afterwards raises no further hit.
TEST_P(Hits, BeginOnceForBothSidesWhenADynamicBodyTakesPart) {
  const HitCase& c = GetParam();
  SceneObject ground = object("Ground");
  box(ground, {4, 1, 4});
  giveBody(ground, c.ground);
  SceneObject ball = object("Ball", {0, c.ballHeight, 0});
  giveBody(ball, c.ball);
  SceneObject shell = object("Shell", {}, ball);
  add<SphereCollider>(shell, 0.5f);
  probe(ground);
  probe(ball);
  probe(shell);
  world().startScene();

  // The ball drops 0.5 m from 1.5 onto ground that holds still, which takes about 0.32 s or 19
  // frames. The rest of the 60 are resting contact, where a repeated hit would show.
  frames(60);
  Journal ballHears = c.hits ? Journal{"hit:Ground"} : Journal{};
  EXPECT_EQ(heard["Ground"], c.hits ? Journal{"hit:Ball"} : Journal{});
  EXPECT_EQ(heard["Ball"], ballHears);
  EXPECT_EQ(heard["Shell"], ballHears);
  if (!c.hits) return;
  EXPECT_GT(impulses["Ground"].at(0), 0.0f);
  // Both sides of a hit are told the same strength.
  EXPECT_EQ(impulses["Ball"], impulses["Ground"]);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, Hits,
    testing::Values(HitCase{"DynamicOnStatic", Motion::Dynamic, Motion::None, 1.5f, true},
                    HitCase{"DynamicOnKinematic", Motion::Dynamic, Motion::Kinematic, 1.5f, true},
                    HitCase{"DynamicOnDynamic", Motion::Dynamic, Motion::Dynamic, 1.5f, true},
                    HitCase{"KinematicInStatic", Motion::Kinematic, Motion::None, 0.9f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A car of two boxes falls through a zone onto ground of two boxes, across the joins: each side
// is one, so the zone hears one visit and the landing is one hit. A zone stays while another of
// the car's boxes is still inside, and ends with the last.
TEST_F(PhysicsTest, ABodysCollidersMeetAsOneAndItsZoneEndsWithTheLast) {
  // The two ground boxes join at x = 0, and so do the two boxes of the car, so the landing makes
  // contact between several pairs of colliders at once.
  SceneObject ground = object("Ground");
  add<BoxCollider>(ground, Vec3{2, 1, 4}, false, Vec3{-1, 0, 0});
  add<BoxCollider>(ground, Vec3{2, 1, 4}, false, Vec3{1, 0, 0});
  SceneObject gate = object("Gate", {0, 3, 0});
  box(gate, {4, 0.5f, 4}, true);
  // Fills y = 0.5 to 1.0, just where the car comes to rest on the ground, so the car enters and
  // stays. The gate above, at 2.75 to 3.25, is only passed through.
  SceneObject pad = object("Pad", {0, 0.75f, 0});
  box(pad, {4, 0.5f, 4}, true);
  SceneObject car = object("Car", {0, 5, 0});
  add<BodyComponent>(car, 50.0f, false);
  auto& left = add<BoxCollider>(car, Vec3{1, 0.5f, 2}, false, Vec3{-0.5f, 0, 0});
  auto& right = add<BoxCollider>(car, Vec3{1, 0.5f, 2}, false, Vec3{0.5f, 0, 0});
  for (SceneObject o : {ground, gate, pad, car}) probe(o);
  world().startScene();

  // The fall of 4.25 m takes about 56 frames, which leaves around a second for the car to settle.
  frames(120);
  auto count = [](const Journal& j, const std::string& line) {
    return std::count(j.begin(), j.end(), line);
  };
  // The whole journal is compared here, so one hit per pair of boxes would fail. The car also
  // hears its zones, hence the counts below.
  EXPECT_EQ(heard["Ground"], Journal{"hit:Car"});
  EXPECT_EQ(count(heard["Car"], "hit:Ground"), 1);
  EXPECT_EQ(count(heard["Gate"], "enter:Car"), 1);
  EXPECT_EQ(count(heard["Gate"], "exit:Car"), 1);
  EXPECT_EQ(count(heard["Pad"], "enter:Car"), 1);

  left.setEnabled(false);
  frames(1);
  // The right box is still in the pad, so the body as a whole has not left it.
  EXPECT_EQ(count(heard["Pad"], "exit:Car"), 0);
  right.setEnabled(false);
  frames(1);
  EXPECT_EQ(count(heard["Pad"], "exit:Car"), 1);
}

// --- bodies ----------------------------------------------------------------------------------

TEST_F(PhysicsTest, KinematicSwitchHoldsStillAndReleasesWithoutStaleVelocity) {
  SceneObject crate = object("Crate", {0, 10, 0});
  box(crate, {1, 1, 1});
  add<BodyComponent>(crate);
  world().startScene();
  Body body = crate.body();

  frames(30);
  // 30 steps of gravity give about -4.9 m/s, a speed that must be gone both while held and after
  // release.
  ASSERT_LT(body.velocity().y, -4.0f);
  body.setKinematic(true);
  frames(1);
  // Taken one frame after the switch, so the place compared is where the body rests once physics
  // has handled it as kinematic.
  Vec3 held = crate.position();
  frames(10);
  EXPECT_EQ(crate.position(), held);
  EXPECT_EQ(body.velocity(), Vec3::zero());

  body.setKinematic(false);
  frames(1);
  // One step of gravity from a standstill is -0.1635 m/s. Any speed left from the first fall would
  // come on top.
  EXPECT_NEAR(body.velocity().y, -9.81f / 60, 1e-4f);
  EXPECT_LT(crate.position().y, held.y);
}

// A push after a long rest (the body asleep) still moves it; a script that moves a dynamic body
// places it there.
TEST_F(PhysicsTest, ScriptsPushAndPlaceDynamicBodiesEvenAfterARest) {
  box(object("Ground"), {10, 1, 10});
  SceneObject crate = object("Crate", {0, 1, 0});
  box(crate, {1, 1, 1});
  add<BodyComponent>(crate);
  world().startScene();

  frames(240);
  ASSERT_NEAR(crate.position().y, 1.0f, 0.02f);
  // Stops the test here if the crate is awake, as the push below would then prove nothing about
  // sleep.
  ASSERT_TRUE(world().component<BodyComponent>(crate, ComponentKind::Body)->asleep());
  crate.body().setVelocity({0, 5, 0});
  frames(1);
  // 5 m/s less one step of gravity moves it about 0.08 m in a frame, which is clear of the 1.05
  // limit.
  EXPECT_GT(crate.position().y, 1.05f);
  crate.setPosition({10, 3, 0});
  // At x = 10 the crate is off the ground, whose edge is at 5, so it may only begin to fall: x
  // stays and y is still close to 3.
  frames(1);
  EXPECT_NEAR(crate.position().x, 10.0f, 1e-4f);
  EXPECT_NEAR(crate.position().y, 3.0f, 0.1f);
}

// --- sleep -----------------------------------------------------------------------------------

// A street lamp: a tall dynamic post standing on the road, left long enough to fall asleep.
class Sleep : public PhysicsTest {
 protected:
  SceneObject lamp;
  // Builds the road and the lamp, with the lamp's foot at 0.5, exactly on the road's top. It does
  // not start the scene, so that a test can add more objects first; 240 frames later the lamp
  // should be asleep.
  void standLamp() {
    box(object("Road"), {40, 1, 40});
    lamp = object("Lamp", {0, 2.5f, 0});
    box(lamp, {0.3f, 4, 0.3f});
    add<BodyComponent>(lamp, 20.0f);
    probe(lamp);
  }
  bool lampAsleep() {
    return world().component<BodyComponent>(lamp, ComponentKind::Body)->asleep();
  }
};

// How the car is moved: by setting its velocity, by placing a kinematic body, or by placing a
// collider that has no body at all.
enum class Pusher { Dynamic, Kinematic, Bodiless };

struct KnockCase {
  const char* name;
  Pusher pusher;
};

class Knock : public Sleep, public testing::WithParamInterface<KnockCase> {};

// Whatever drives into the sleeping lamp wakes it and knocks it away, hitting it once.
TEST_P(Knock, ASleepingLampFallsWhenSomethingDrivesIntoIt) {
  const KnockCase& c = GetParam();
  standLamp();
  // The car's box spans y = 1 to 2, clear of the road at 0.5, and its gravity is off, so it meets
  // the lamp and nothing else.
  SceneObject car = object("Car", {-4, 1.5f, 0});
  box(car, {1.5f, 1, 1.5f});
  if (c.pusher != Pusher::Bodiless)
    add<BodyComponent>(car, 500.0f, c.pusher == Pusher::Kinematic).useGravity = false;
  world().startScene();
  frames(240);
  ASSERT_TRUE(lampAsleep());
  // Drops the lamp's first hit on the road, heard when the scene began.
  heard.clear();

  // There are 3.1 m between the car's front and the post. Placed 0.15 m further each frame the car
  // gets there in about 21 frames, and at 8 m/s in about 24. The velocity is set anew each time,
  // so the knock does not stop the car.
  for (int i = 1; i <= 60; ++i) {
    if (c.pusher == Pusher::Dynamic)
      car.body().setVelocity({8, 0, 0});
    else
      car.setPosition({-4 + 0.15f * static_cast<float>(i), 1.5f, 0});
    frames(1);
  }
  frames(60);
  EXPECT_GT((lamp.position() - Vec3{0, 2.5f, 0}).length(), 1.0f);  // knocked off its place
  // Filtered, because the falling lamp may hit the road again.
  EXPECT_EQ(about(heard["Lamp"], "Car"), Journal{"hit:Car"});
}

INSTANTIATE_TEST_SUITE_P(Physics, Knock,
                         testing::Values(KnockCase{"DynamicCar", Pusher::Dynamic},
                                         KnockCase{"KinematicCar", Pusher::Kinematic},
                                         KnockCase{"BodilessBlock", Pusher::Bodiless}),
                         [](const auto& info) { return std::string(info.param.name); });

// A sleeping lamp inside a still zone hears its stay every step; zones that move over it or away
// from it begin and end as they would for an awake one.
TEST_F(Sleep, ASleepingBodyHearsItsZonesEveryStep) {
  standLamp();
  SceneObject still = object("Still", {0, 2.5f, 0});
  box(still, {2, 2, 2}, true);
  SceneObject passing = object("Passing", {-5, 2.5f, 0});
  box(passing, {1, 1, 1}, true);
  // The passing zone has a body and the still one has none, so both kinds are tried on the same
  // sleeper.
  add<BodyComponent>(passing, 1.0f, true);
  world().startScene();
  frames(240);
  ASSERT_TRUE(lampAsleep());
  // From here on the still zone's enter is in the past, so it should add stays alone, one for each
  // of the 33 frames.
  heard.clear();

  for (int i = 1; i <= 33; ++i) {  // inside from x = -0.5 to 0.4, four steps
    passing.setPosition({-5 + 0.3f * static_cast<float>(i), 2.5f, 0});
    frames(1);
  }
  EXPECT_EQ(about(heard["Lamp"], "Passing"), visit("Passing", 4));
  EXPECT_EQ(about(heard["Lamp"], "Still"), Journal(33, "stay:Still"));
  // Being in a zone is no push: the lamp sleeps through both of them.
  EXPECT_TRUE(lampAsleep());

  heard.clear();
  still.setPosition({10, 2.5f, 0});
  frames(1);
  still.setPosition({0, 2.5f, 0});
  frames(2);
  // The first frame brings the exit, the next the enter with its stay, the last a second stay.
  EXPECT_EQ(heard["Lamp"], (Journal{"exit:Still", "enter:Still", "stay:Still", "stay:Still"}));
}

// What a sleeping body rests on may leave; it falls then rather than float.
TEST_F(Sleep, ASleepingBodyFallsWhenItsSupportLeaves) {
  SceneObject shelf = object("Shelf", {0, 0, 0});
  box(shelf, {4, 1, 4});
  box(object("Floor", {0, -5, 0}), {10, 1, 10});
  SceneObject crate = object("Crate", {0, 1, 0});
  box(crate, {1, 1, 1});
  add<BodyComponent>(crate);
  world().startScene();
  frames(240);
  ASSERT_TRUE(world().component<BodyComponent>(crate, ComponentKind::Body)->asleep());

  shelf.setActive(false);
  frames(60);
  // 60 frames of free fall are about 4.9 m, which takes the crate from 1 to near -3.9. Left
  // floating, it would still be at 1.
  EXPECT_LT(crate.position().y, -3.0f);
}

TEST_F(PhysicsTest, KinematicVelocityIsTheMotionOfItsLastStep) {
  SceneObject car = object("Car");
  box(car, {1, 1, 1});
  add<BodyComponent>(car, 1.0f, true);
  world().startScene();
  frames(1);

  car.setPosition({0.1f, 0, 0});
  frames(1);
  // 0.1 m in one step of 1/60 s is 6 m/s; the speed is worked out from the move, as none was set.
  EXPECT_NEAR(car.body().velocity().x, 6.0f, 1e-3f);
  frames(1);
  // A step without a move has no speed, so the 6 m/s must not linger.
  EXPECT_EQ(car.body().velocity(), Vec3::zero());
}

TEST_F(PhysicsTest, SameSceneGivesTheSamePosesBitForBit) {
  auto run = [] {
    // Each run has an engine of its own, so the second starts from nothing the first left behind.
    Engine e({.memoryStore = true});
    World& w = e.world();
    SceneObject ground = w.create("Ground");
    w.addComponent(ground, std::make_unique<BoxCollider>(Vec3{10, 1, 10}));
    std::vector<SceneObject> crates;
    for (int i = 0; i < 4; ++i) {
      SceneObject c = w.create("Crate");
      // The crates start at heights 1.2, 2.3, 3.4 and 4.5, each 0.3 m further aside and turned 17
      // degrees more, so they land unevenly on one another and small differences would grow.
      c.setPosition({0.3f * static_cast<float>(i), 1.2f + 1.1f * static_cast<float>(i), 0});
      c.setEulerAngles({0, 17.0f * static_cast<float>(i), 0});
      w.addComponent(c, std::make_unique<BoxCollider>());
      w.addComponent(c, std::make_unique<BodyComponent>());
      crates.push_back(c);
    }
    w.startScene();
    e.runFrames(120);
    std::vector<std::pair<Vec3, Quat>> poses;
    for (SceneObject c : crates) poses.emplace_back(c.position(), c.rotation());
    return poses;
  };
  EXPECT_EQ(run(), run());
}

// --- shapes and queries ----------------------------------------------------------------------

struct ShapeCase {
  const char* name;
  // A function and not a component, because gtest copies its parameters and a unique_ptr cannot be
  // copied.
  std::function<std::unique_ptr<ColliderComponent>()> make;
  // The last two are centres of a probing sphere of radius 0.05, so each has to be further than
  // that from the shape's surface.
  Vec3 scale, euler, inside, outside;
};

class Shapes : public PhysicsTest, public testing::WithParamInterface<ShapeCase> {};

// Each shape is probed with a small sphere just inside and just outside its scaled extent.
TEST_P(Shapes, ScaleWithTheirObject) {
  const ShapeCase& c = GetParam();
  SceneObject o = object("Shape");
  o.setLocalScale(c.scale);
  o.setEulerAngles(c.euler);
  world().addComponent(o, c.make());
  world().startScene();

  // No frame has run: queries must find the shapes as soon as the scene has started.
  EXPECT_EQ(physics().overlapSphere(c.inside, 0.05f), std::vector<SceneObject>{o});
  EXPECT_TRUE(physics().overlapSphere(c.outside, 0.05f).empty());
}

// The box, 1 m wide and scaled by 4, reaches 2 m. The sphere takes its largest scale in all
// directions, so 0.5 * 3 = 1.5 holds along x although x is not scaled. The capsule, 2 m long on
// axis 2, reaches 3 m once scaled by 3.
INSTANTIATE_TEST_SUITE_P(
    Physics, Shapes,
    testing::Values(ShapeCase{"Box",
                              [] { return std::make_unique<BoxCollider>(); },
                              {4, 1, 1},
                              {},
                              {1.9f, 0, 0},
                              {2.2f, 0, 0}},
                    ShapeCase{"TurnedBox",
                              [] { return std::make_unique<BoxCollider>(); },
                              {4, 1, 1},
                              {0, 90, 0},
                              {0, 0, -1.9f},
                              {1.9f, 0, 0}},
                    ShapeCase{
                        "OffCentreBox",
                        [] {
                          // The offset is scaled along with the size: the centre lands at z = 2
                          // and the box spans 1 to 3, so 2.9 is inside and 0.8 is not.
                          return std::make_unique<BoxCollider>(Vec3{1, 1, 1}, false, Vec3{0, 0, 1});
                        },
                        {2, 2, 2},
                        {},
                        {0, 0, 2.9f},
                        {0, 0, 0.8f}},
                    ShapeCase{"Sphere",
                              [] { return std::make_unique<SphereCollider>(); },
                              {1, 3, 1},
                              {},
                              {1.4f, 0, 0},
                              {1.7f, 0, 0}},
                    ShapeCase{"CapsuleAlongZ",
                              [] { return std::make_unique<CapsuleCollider>(0.5f, 2.0f, 2); },
                              {1, 1, 3},
                              {},
                              {0, 0, 2.9f},
                              {0, 0, 3.2f}},
                    ShapeCase{"Cylinder",
                              [] { return std::make_unique<CylinderCollider>(); },
                              {2, 1, 2},
                              {},
                              {0.9f, 0.9f, 0},
                              {0, 1.2f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, OverlapSphereFindsSolidsAndTriggersInHandleOrder) {
  SceneObject wall = object("Wall", {1, 0, 0});
  box(wall, {1, 1, 1});
  SceneObject zone = object("Zone", {-1, 0, 0});
  box(zone, {1, 1, 1}, true);
  box(object("FarBox", {9, 0, 0}), {1, 1, 1});
  world().startScene();

  // Compared as an ordered list, so the query has to return wall before zone, the order in which
  // they were created. FarBox begins at x = 8.5, out of reach.
  EXPECT_EQ(physics().overlapSphere({}, 1.0f), (std::vector<SceneObject>{wall, zone}));
}

struct RayCase {
  const char* name;
  // Need not have length 1: the trigger case passes 3 along z and still expects 1.5 as the
  // distance in metres.
  Vec3 direction;
  bool hitTriggers;
  const char* object;  // null: a miss
  // For a collider with no body above it, this is the collider's own object, as in the Zone case.
  const char* body;
  float distance;
};

class Raycast : public PhysicsTest, public testing::WithParamInterface<RayCase> {};

// Along +z: a trigger at 2 m, then a car whose box sits on a child at 5 m.
TEST_P(Raycast, FindsTheNearestColliderAndItsBody) {
  const RayCase& c = GetParam();
  box(object("Zone", {0, 0, 2}), {1, 1, 1}, true);
  SceneObject car = object("Car", {0, 0, 5});
  add<BodyComponent>(car, 1.0f, true);
  box(object("Hull", {}, car), {2, 2, 2});
  world().startScene();

  RayHit hit;
  bool found = physics().raycast({}, c.direction, 20, hit, c.hitTriggers);
  ASSERT_EQ(found, c.object != nullptr);
  // On a miss the expected names are null, so the comparisons below must not be reached.
  if (!found) return;
  EXPECT_EQ(hit.object.name(), c.object);
  EXPECT_EQ(hit.body.name(), c.body);
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  EXPECT_TRUE(approxEqual(hit.point, {0, 0, c.distance}, 1e-3f));
  // The normal points back against the ray, out of the face that was hit.
  EXPECT_TRUE(approxEqual(hit.normal, {0, 0, -1}, 1e-3f));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, Raycast,
    testing::Values(RayCase{"SkipsTriggers", {0, 0, 1}, false, "Hull", "Car", 4.0f},
                    RayCase{"HitsTriggersWhenAsked", {0, 0, 3}, true, "Zone", "Zone", 1.5f},
                    RayCase{"Misses", {0, 0, -1}, true, nullptr, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A city's ground as one box kilometres across: short rays down onto it still find it.
TEST_F(PhysicsTest, RaysFindTheTopOfAVeryLargeBox) {
  // The box's top is at y = 0, so the distance a downward ray should report is simply the height
  // it starts from.
  box(object("Ground", {0, -0.5f, 0}), {4000, 1, 4000});
  world().startScene();
  for (Vec3 at : {Vec3{0, 0.6f, 0}, Vec3{137.3f, 0.4f, -911.2f}, Vec3{-1500, 1, 1900}}) {
    RayHit hit;
    ASSERT_TRUE(physics().raycast(at, {0, -1, 0}, 1.5f, hit)) << at.x << " " << at.z;
    EXPECT_NEAR(hit.distance, at.y, 0.02f);
  }
}

struct ProblemCase {
  const char* name;
  std::function<std::unique_ptr<Component>()> make;
  const char* field;  // null: no problem
};

// Uses no engine: a component can judge its own values before it belongs to any world.
class Problems : public testing::TestWithParam<ProblemCase> {};

TEST_P(Problems, NameTheFieldWhoseValueCannotWork) {
  std::optional<ComponentProblem> problem = GetParam().make()->problem();
  ASSERT_EQ(problem.has_value(), GetParam().field != nullptr);
  if (problem) {
    EXPECT_EQ(problem->field, GetParam().field);
  }
}

// Zero is accepted and negative values are not, as FlatBox and InsideOutBox show. A capsule's
// direction is an axis number from 0 to 2, so 3 is refused.
INSTANTIATE_TEST_SUITE_P(
    Physics, Problems,
    testing::Values(
        ProblemCase{"Defaults", [] { return std::make_unique<CapsuleCollider>(); }, nullptr},
        ProblemCase{"FlatBox",
                    [] {
                      return std::make_unique<BoxCollider>(Vec3{1, 0, 1});
                    },
                    nullptr},
        ProblemCase{"InsideOutBox",
                    [] {
                      return std::make_unique<BoxCollider>(Vec3{1, -1, 1});
                    },
                    "size"},
        ProblemCase{"NegativeSphere", [] { return std::make_unique<SphereCollider>(-1.0f); },
                    "radius"},
        ProblemCase{"CapsuleAlongW",
                    [] { return std::make_unique<CapsuleCollider>(0.5f, 2.0f, 3); }, "direction"},
        ProblemCase{"NegativeCylinder",
                    [] { return std::make_unique<CylinderCollider>(0.5f, -2.0f); }, "height"},
        ProblemCase{"NegativeMass", [] { return std::make_unique<BodyComponent>(-1.0f); }, "mass"},
        ProblemCase{"NegativeDrag",
                    [] {
                      auto b = std::make_unique<BodyComponent>();
                      b->drag = -0.1f;
                      return b;
                    },
                    "drag"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, HandlesOfMissingComponentsReadNeutral) {
  SceneObject bare = object("Bare");
  world().startScene();
  Body body = bare.body();
  Collider collider = bare.collider();
  // Writing through a handle with nothing behind it must do no harm, and the reads below must not
  // give the written values back.
  body.setVelocity({1, 2, 3});
  collider.setEnabled(true);
  EXPECT_FALSE(body.exists());
  EXPECT_EQ(body.velocity(), Vec3::zero());
  EXPECT_EQ(body.mass(), 0.0f);
  EXPECT_FALSE(collider.exists());
  EXPECT_FALSE(collider.enabled());
  // A handle never tied to any object has to behave like one whose object lacks the component.
  EXPECT_FALSE(Body{}.isKinematic());
}

// Content refuses such masses; code can still make one, and Bullet's arithmetic runs out.
TEST_F(PhysicsTest, ABodyWhosePoseStopsBeingANumberIsStoppedOnceAndTheSceneGoesOn) {
  SceneObject ground = object("Ground");
  box(ground, {20, 1, 20});
  SceneObject lost = object("Lost", {0, 1, 0});
  box(lost, {1, 1, 1});
  // This rounds to the smallest positive float, about 1.4e-45. One divided by it is far above the
  // largest float, so the inverse mass is infinite and the pose soon stops being a number.
  add<BodyComponent>(lost, 1e-45f);
  SceneObject falling = object("Falling", {5, 4, 0});
  box(falling, {1, 1, 1});
  add<BodyComponent>(falling, 1.0f);
  world().startScene();
  testing::internal::CaptureStderr();
  frames(300);
  ASSERT_TRUE(lost.body().isKinematic()) << "stopped";
  Vec3 stoppedAt = lost.position();
  // Set free again so that the second run can fail in the same way; the captured text must still
  // hold a single line.
  lost.body().setKinematic(false);
  frames(300);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said,
            "physics: stopped the body of 'Lost' where it was: its pose stopped being a number\n")
      << "once";
  // The stopped body must keep a usable position, both when it was first stopped and after it was
  // set free again.
  for (Vec3 p : {stoppedAt, lost.position(), falling.position()})
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  EXPECT_LT(falling.position().y, 1.1f) << "the rest of the scene ran on: it fell to the ground";
}

}  // namespace
}  // namespace dv
