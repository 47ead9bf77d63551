// Where the chase's marker and edge pointers show the criminal car, seen through the camera the
// view is drawn with (at the origin, looking north, 60 degrees of height on a 16:9 screen).
#include <cmath>
#include <string>

#include "mission_test.h"
#include "missions/chase_marker.h"
#include "missions/suclu_waypoints.h"

namespace dv::missions {
namespace {

class ChaseMarkerTest : public testing::MissionTest {
 protected:
  SceneObject any(const std::string& path) { return engine->world().findAny(path); }
  // The reference pixels from the screen's centre at which a point ahead shows.
  static Vec2 seen(Vec3 p) {
    float tanHalf = std::tan(30 * kDegToRad), aspect = 2560.0f / 1440.0f;
    return {p.x / (p.z * tanHalf * aspect) * 1280, -p.y / (p.z * tanHalf) * 720};
  }
};

TEST_F(ChaseMarkerTest, MarksTheCarAheadAndPointsTheWayToAnyOther) {
  boot("chase_marker");
  load("Oyun");
  const float above = ChaseMarker::kAbove;
  struct Case {
    const char* what;
    Vec3 car;
    const char* shown;  // Marker, Left or Right
    Vec2 at;            // where the marker stands
  };
  const Case cases[] = {
      {"straight ahead: at the screen's centre", {0, -above, 20}, "Marker", {0, 0}},
      {"ahead, up and to the right", {4, 1 - above, 30}, "Marker", seen({4, 1, 30})},
      {"ahead but close over the view's top: held in the view's middle", {0, 12 - above, 20},
       "Marker", {0, (0.25f - 0.5f) * 1440}},
      {"ahead, beyond the right of the view", {40, -above, 20}, "Right", {}},
      {"behind and to the left", {-5, 0, -20}, "Left", {}},
      {"behind and to the right", {5, 0, -20}, "Right", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    findObject("Levels/Level1/Suclu").setPosition(c.car);
    engine->runFrames(1);
    for (const char* element : {"Marker", "Left", "Right"})
      EXPECT_EQ(any(std::string("UI/") + element).activeSelf(), std::string(element) == c.shown)
          << element;
    if (std::string(c.shown) != "Marker") continue;
    Vec2 at = any("UI/Marker").rect().anchoredPosition();
    EXPECT_NEAR(at.x, c.at.x, 0.5f);
    EXPECT_NEAR(at.y, c.at.y, 0.5f);
  }
  // The catch leaves nothing to mark.
  script<SucluWaypoints>("Levels/Level1/Suclu").arabaHP = 0;
  engine->runFrames(1);
  for (const char* element : {"Marker", "Left", "Right"})
    EXPECT_FALSE(any(std::string("UI/") + element).activeSelf()) << element;
}

}  // namespace
}  // namespace dv::missions
