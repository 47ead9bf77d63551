// The touch UI tools: draggable panels kept in their area, the follow-the-pointer drag, the hold
// button, the frame-rate request and overlay, the orientation copy and the camera switch.
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/engine.h"
#include "engine/ui/ui_system.h"
#include "platform/runtime.h"
#include "platform/scene_object.h"
#include "ui/drag_ui.h"
#include "ui/fixed_button.h"
#include "ui/fps_show.h"

namespace dv::ui {
namespace {

// Plays finger gestures and frames against a small scene called Tools, then reads back positions,
// flags, labels and camera states. Building the fixture loads the scene and runs one frame, so a
// test body finds scripts already begun. Gestures aim at an element's centre on screen and go
// through the engine's dispatch, while some tests call a script's methods directly. The caption
// test at the end of the overlay checks needs no engine.
class UiToolsTest : public ::testing::Test {
 protected:
  UiToolsTest()
      : engine_({.contentDir = DV_SOURCE_DIR "/tests/ui/fixtures/ui", .memoryStore = true}) {
    // Plain expectations, because a fatal gtest assertion cannot be used in a constructor.
    EXPECT_TRUE(engine_.loadBuildList());
    EXPECT_TRUE(engine_.loadScene("Tools"));
    engine_.frame();
  }
  SceneObject at(std::string_view path) { return engine_.world().findAny(path); }
  Vec2 centreOf(std::string_view path) {
    UiRect r = at(path).rect();
    return r.screenMin() + r.screenSize() * 0.5f;
  }
  // Down at the element's centre, the drag begun at once, moved by (dx, dy) in steps, up.
  void drag(std::string_view path, Vec2 by) {
    Vec2 from = centreOf(path);
    // The whole gesture is one dispatch with no frame inside it, so the panel must follow from the
    // pointer events alone. The four moves land at a quarter, half, three quarters and the full
    // distance: for 3000 across, at 750, 1500, 2250 and 3000.
    engine_.dispatch([&] {
      auto& ui = engine_.ui();
      ui.pointerDown(from, 1);
      ui.beginDrag(1);
      for (int step = 1; step <= 4; ++step) ui.pointerMove(from + by * (step / 4.0f), 1);
      ui.pointerUp(from + by, 1);
    });
  }
  Vec2 positionOf(std::string_view path) { return at(path).rect().anchoredPosition(); }

  engine::Engine engine_;
};

TEST_F(UiToolsTest, APanelDraggedPastItsAreaStopsAtTheEdge) {
  struct Case {
    const char* name;
    const char* dragged;  // the element the finger drags
    const char* moved;    // the panel that moves
    Vec2 by;
    Vec2 endsAt;
  };
  const Case cases[] = {
      {"inside the area", "Canvas/Area/Panel", "Canvas/Area/Panel", {120, -80}, {120, -80}},
      // The rect's max x meets the area's max x: (1000 - 200) / 2.
      {"past the right edge", "Canvas/Area/Panel", "Canvas/Area/Panel", {3000, 0}, {400, 0}},
      {"past the top-left", "Canvas/Area/Panel", "Canvas/Area/Panel", {-900, -900}, {-400, -250}},
      // Neither set: its own element, kept inside the canvas root.
      {"own element", "Canvas/Loose", "Canvas/Loose", {-5000, 5000}, {-1130, 620}},
      {"a handle drags its panel", "Canvas/Handle", "Canvas/Area/Panel", {50, 60}, {50, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vec2 start = positionOf(c.moved);
    drag(c.dragged, c.by);
    Vec2 end = positionOf(c.moved);
    EXPECT_NEAR(end.x, c.endsAt.x, 1e-3);
    EXPECT_NEAR(end.y, c.endsAt.y, 1e-3);
    // The cases share one scene, so the panel goes back to its start. Left at (-400, -250) by the
    // top-left case, it would end the handle case at (-350, -190) instead of (50, 60).
    at(c.moved).rect().setAnchoredPosition(start);
  }
}

// When the bounds cross, the minimum is tested first. At x = 99 the panel is below 100 and goes to
// 100; at exactly 100 it is not below the minimum but is above -100, so it goes to -100. Testing
// the maximum first would send 0 to -100.
TEST_F(UiToolsTest, APanelWiderThanItsAreaGoesToOneBound) {
  // Bounds for x: minimum (-500) - (-600) = 100 above maximum 500 - 600 = -100.
  struct Case {
    float x, clamped;
  };
  const Case cases[] = {{0, 100}, {99, 100}, {100, -100}, {300, -100}, {-300, 100}};
  auto& drag = *at("Canvas/Area/Wide").script<DragUI>();
  for (const Case& c : cases) {
    at("Canvas/Area/Wide").rect().setAnchoredPosition({c.x, 0});
    drag.ClampToArea();
    EXPECT_EQ(positionOf("Canvas/Area/Wide").x, c.clamped) << c.x;
  }
}

TEST_F(UiToolsTest, ADragWithoutAUiElementDoesNothing) {
  auto& drag = *at("NotUi").script<DragUI>();
  Vec3 before = at("NotUi").position();
  // The handlers are called directly with made-up points. Begin must leave the stored panel
  // position at zero, and a move of 490 each way must not shift the object.
  drag.onDragBegin({{10, 10}});
  drag.onDragMove({{500, 500}});
  EXPECT_EQ(at("NotUi").position(), before);
  EXPECT_EQ(drag.originalPanelLocalPosition, Vec3{});
}

TEST_F(UiToolsTest, UIDragFollowsThePointerAtItsOffsetOnThePlaneZ0) {
  drag("Canvas/Follower", {-300, 120});
  Vec3 at_ = at("Canvas/Follower").position();
  EXPECT_NEAR(at_.x, 100 - 300, 1e-3);
  EXPECT_NEAR(at_.y, 50 + 120, 1e-3);
  EXPECT_EQ(at_.z, 0);
}

// Pressed is one flag, not a count of fingers: the second finger's lift clears it while the first
// is still down. The steps build on each other, so their order matters.
TEST_F(UiToolsTest, TheHoldButtonIsPressedWhileHeld) {
  auto& jump = *at("Canvas/Jump").script<FixedButton>();
  Vec2 centre = centreOf("Canvas/Jump");
  auto& ui = engine_.ui();
  struct Step {
    const char* name;
    // A pointer to member lets one table mix downs and ups, which share a signature.
    void (engine::UiSystem::*event)(Vec2, int);
    int pointer;
    bool pressed;
  };
  const Step steps[] = {
      {"down", &engine::UiSystem::pointerDown, 1, true},
      {"a second finger", &engine::UiSystem::pointerDown, 2, true},
      {"the second lifts", &engine::UiSystem::pointerUp, 2, false},
      {"down again", &engine::UiSystem::pointerDown, 1, true},
      {"up", &engine::UiSystem::pointerUp, 1, false},
  };
  for (const Step& s : steps) {
    engine_.dispatch([&] { (ui.*s.event)(centre, s.pointer); });
    EXPECT_EQ(jump.Pressed, s.pressed) << s.name;
  }
}

TEST_F(UiToolsTest, TheFrameRateIsAskedForAtCreation) { EXPECT_EQ(Screen::targetFrameRate(), 60); }

// Each frame closes a tenth of the gap to the real frame time. From zero, a frame of 16.67 ms
// gives 1.67 ms, shown as 1.7 ms and 600 fps. After some 200 frames the remaining gap is far below
// the caption's rounding, so it reads 16.7 ms.
TEST_F(UiToolsTest, TheOverlayShowsTheSmoothedRealFrameTime) {
  // One frame of 1/60 s from the start: a tenth of it.
  ASSERT_EQ(engine_.overlayLabels().size(), 1u);
  EXPECT_EQ(engine_.overlayLabels()[0].text, "1.7 ms (600 fps)");
  Time::setScale(0);  // paused: real time still counts
  engine_.runFrames(200);
  Screen::setResolution(1920, 1080, false);
  engine_.frame();
  ASSERT_EQ(engine_.overlayLabels().size(), 1u);
  const auto& label = engine_.overlayLabels()[0];
  EXPECT_EQ(label.text, "16.7 ms (60 fps)");
  EXPECT_EQ(label.screenMin, (Vec2{0, 0}));
  EXPECT_EQ(label.size, (Vec2{1920, 21}));
  EXPECT_EQ(label.style.fontSize, 64);
  EXPECT_EQ(label.style.color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(label.style.alignment, LabelStyle::Alignment::UpperLeft);
}

// Milliseconds keep one decimal, even a zero, and the rate is a whole number: 1/144 s is 6.944 ms,
// shown as 6.9.
TEST(FpsShowTest, CaptionRoundsLikeTheGamesNumberPatterns) {
  struct Case {
    float seconds;
    const char* caption;
  };
  const Case cases[] = {
      {1.0f / 60, "16.7 ms (60 fps)"},
      {0.02f, "20.0 ms (50 fps)"},
      {0.1f, "100.0 ms (10 fps)"},
      {1.0f / 144, "6.9 ms (144 fps)"},
  };
  for (const Case& c : cases) EXPECT_EQ(fpsShow::caption(c.seconds), c.caption) << c.seconds;
}

TEST_F(UiToolsTest, TestCopiesTheOrientationEveryFrame) {
  Vec3 turned = at("Turned").eulerAngles();
  Vec3 copied = at("Follows").eulerAngles();
  EXPECT_NEAR(copied.x, turned.x, 1e-2);
  EXPECT_NEAR(copied.y, turned.y, 1e-2);
  EXPECT_NEAR(copied.z, turned.z, 1e-2);
  // The first comparison would also pass for a copy made once at the start; turning the source
  // again and running one more frame rules that out.
  at("Turned").setEulerAngles({0, 75, 0});
  engine_.frame();
  EXPECT_NEAR(at("Follows").eulerAngles().y, 75, 1e-2);
}

TEST_F(UiToolsTest, ScriptSwitchesToTheSecondCamera) {
  auto* type = scriptTypes().find("Script");
  // The method is looked up by name and called on the object's first script, so the Script
  // component must stay first on Switch. The cameras change without a frame being run.
  engine_.dispatch([&] { type->action("IcCamera")->call(*at("Switch").scriptAt(0)); });
  EXPECT_FALSE(at("Cam1").activeSelf());
  EXPECT_TRUE(at("Cam2").activeSelf());
}

}  // namespace
}  // namespace dv::ui
