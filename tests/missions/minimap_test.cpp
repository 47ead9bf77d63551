// The corner map: the city's stretches of road round the player, turned with the player's
// heading, cut at the map's rim, and the objective's marker.
#include <cmath>
#include <string>
#include <vector>

#include "mission_test.h"
#include "missions/minimap.h"

namespace dv::missions {
namespace {

constexpr float kScale = Minimap::kRadius / Minimap::kRange;  // reference pixels a metre

// One strip as the map should show it, in metres, so a case can be worked out from where the roads
// lie. length is the stretch of road alone; the strip drawn for it is one road width longer.
struct Drawn {
  const char* road;
  Vec2 centre;     // metres on the map: x right, y ahead
  float length;    // metres
  float degrees;   // counter-clockwise from the map's right
};

class MinimapTest : public testing::MissionTest {
 protected:
  void standAt(Vec3 p, float yaw) {
    findObject("Cars/Car").setPositionAndRotation(p, Quat::euler({0, yaw, 0}));
    engine->runFrames(1);
  }
  // Reaches switched-off objects too, which the checks for a hidden strip, plate or map depend on.
  SceneObject any(const std::string& path) { return engine->world().findAny(path); }
  void expectDrawn(const Drawn& d) {
    SCOPED_TRACE(d.road);
    SceneObject road = any(std::string("UI/Map/") + d.road);
    ASSERT_TRUE(road.activeSelf());
    Vec2 at = road.rect().anchoredPosition();
    EXPECT_NEAR(at.x, d.centre.x * kScale, 0.05f);
    // Anchored y grows downwards while the map's y grows ahead, so a point 50 m ahead is expected
    // at -50 * kScale.
    EXPECT_NEAR(at.y, -d.centre.y * kScale, 0.05f);
    EXPECT_NEAR(road.rect().size().x, d.length * kScale + Minimap::kRoadWidth, 0.05f);
    EXPECT_TRUE(approxEqual(road.rotation(), Quat::axisAngle(Vec3::forward(), d.degrees)));
  }
};

TEST_F(MinimapTest, DrawsTheRoadsRoundThePlayerTurnedWithItsHeading) {
  boot("minimap");
  load("Oyun");
  struct Case {
    const char* what;
    Vec3 at;
    float yaw;
    std::vector<Drawn> drawn;
    Vec2 goal;  // metres on the map
  };
  // Facing east puts south on the right: Road1, centred 50 m south, goes from {0, -50} to {50, 0},
  // and each angle grows by 90. Seen from z = -240, Road2 covers 240 to 340 m ahead but is drawn
  // only from 240 to 260, hence centre 250 and length 20.
  const Case cases[] = {
      {"heading north: the road ahead runs up, the crossing road to the right",
       {0, 0, 0}, 0,
       {{"Road1", {0, -50}, 100, 90}, {"Road2", {0, 50}, 100, 90},
        {"Road3", {50, 100}, 100, 0}, {"Road4", {150, 100}, 100, 0}},
       {0, 50}},
      {"heading east: north lies to the left",
       {0, 0, 0}, 90,
       {{"Road1", {50, 0}, 100, 180}, {"Road2", {-50, 0}, 100, 180},
        {"Road3", {-100, 50}, 100, 90}, {"Road4", {-100, 150}, 100, 90}},
       {-50, 0}},
      {"far south: only the part of a road inside the rim, the goal held at the rim",
       {0, 0, -240}, 0,
       {{"Road1", {0, 190}, 100, 90}, {"Road2", {0, 250}, 20, 90}},
       {0, Minimap::kRange * Minimap::kGoalInset}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    standAt(c.at, c.yaw);
    for (const Drawn& d : c.drawn) expectDrawn(d);
    // Strips past the expected ones must be off. In the last case that includes Road3 and Road4,
    // which the case before left on in the same engine.
    for (std::size_t i = c.drawn.size() + 1; i <= 5; ++i)
      EXPECT_FALSE(any("UI/Map/Road" + std::to_string(i)).activeSelf()) << i;
    Vec2 goal = any("UI/Map/Goal").rect().anchoredPosition();
    EXPECT_NEAR(goal.x, c.goal.x * kScale, 0.05f);
    EXPECT_NEAR(goal.y, -c.goal.y * kScale, 0.05f);
  }
}

TEST_F(MinimapTest, NamesTheNearestStreetsAlongThemInTheChosenLanguage) {
  boot("minimap");
  settings().setInt("dilSec", 2);
  load("Oyun");
  struct Named {
    const char* plate;
    const char* english;
    const char* turkish;
    float degrees;  // the way the name reads, counter-clockwise from the map's right
  };
  struct Case {
    const char* what;
    float yaw;
    std::vector<Named> named;
  };
  // Heading east, the strip under the car lies at 180 degrees, but its name is expected at 0 so
  // that it can be read.
  const Case cases[] = {
      {"heading north: the street under the car reads upwards, the crossing one across",
       0,
       {{"Name1", "Tulip St", "Lale Sk.", 90}, {"Name2", "Moon St", "Ay Sk.", 0}}},
      {"heading east: the street under the car runs across, never upside down",
       90,
       {{"Name1", "Tulip St", "Lale Sk.", 0}, {"Name2", "Moon St", "Ay Sk.", 90}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The scene is not loaded again between languages, so the plates have to follow a change of
    // dilSec during play, in both directions over the two cases.
    for (int tongue : {2, 1}) {
      settings().setInt("dilSec", tongue);
      standAt({0, 0, 0}, c.yaw);
      for (const Named& n : c.named) {
        SCOPED_TRACE(n.plate);
        SceneObject plate = any(std::string("UI/Map/") + n.plate);
        ASSERT_TRUE(plate.activeSelf());
        EXPECT_EQ(plate.text().text(), tongue == 2 ? n.english : n.turkish);
        EXPECT_TRUE(approxEqual(plate.rotation(), Quat::axisAngle(Vec3::forward(), n.degrees)));
        Vec2 at = plate.rect().anchoredPosition(), half = plate.rect().size() * 0.5f;
        // Half the name's length added to its centre's distance bounds how far its ends reach,
        // whichever way it is turned.
        EXPECT_LE(std::hypot(at.x, at.y) + half.x, Minimap::kRadius);  // inside the map
      }
      // The far street is out of the map's range.
      EXPECT_FALSE(any("UI/Map/Name3").activeSelf());
    }
  }
}

TEST_F(MinimapTest, TheMapButtonFoldsItAwayAndBack) {
  boot("minimap");
  load("Oyun");
  // The script sits on Hud, outside the UI/Map it hides, so it can still be found for the second
  // call.
  act("Hud", &Minimap::Toggle);
  EXPECT_FALSE(any("UI/Map").activeSelf());
  act("Hud", &Minimap::Toggle);
  EXPECT_TRUE(any("UI/Map").activeSelf());
}

}  // namespace
}  // namespace dv::missions
