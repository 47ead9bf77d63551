// The fleeing suspect in traffic: it pulls out round a car standing in its lane and back in past
// it, and stops behind cars that fill both ways until one clears; it never drives into one.
#include "missions/fleeing_suspect.h"

#include <cmath>

#include "mission_test.h"

namespace dv::missions {
namespace {

constexpr float kCarLength = 4.6f, kCarWidth = 1.9f;

class FleeingSuspectTest : public testing::MissionTest {
 protected:
  void SetUp() override {
    boot("suspect");
    load("Road");
  }
  FleeingSuspect& car() { return script<FleeingSuspect>("Suspect"); }
  void stand(const char* traffic, Vec3 at) {
    findObject(std::string("Traffic/") + traffic).setPosition(at);
  }
  // Runs the frames, failing on any where the suspect's body overlaps a traffic car's.
  void drive(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
      engine->frame();
      Vec3 s = findObject("Suspect").position();
      for (const char* other : {"InLane", "Beside"}) {
        Vec3 o = findObject(std::string("Traffic/") + other).position();
        ASSERT_FALSE(std::fabs(s.x - o.x) < kCarWidth && std::fabs(s.z - o.z) < kCarLength)
            << other << " at frame " << i << ", suspect at " << s.x << " " << s.z;
      }
    }
  }
};

TEST_F(FleeingSuspectTest, PassesACarStandingInItsLaneAndPullsBackIn) {
  drive(4);  // up to speed, about 30 m on
  stand("InLane", findObject("Suspect").position() + Vec3{0, 0, 40});
  float standing = findObject("Traffic/InLane").position().z;
  drive(2.5f);
  EXPECT_TRUE(car().passing);
  EXPECT_NEAR(findObject("Suspect").position().x, -FleeingSuspect::kPassOffset, 0.01f);
  EXPECT_GT(car().speed, 15);  // overtaking, not braking
  drive(3);
  EXPECT_FALSE(car().passing);
  EXPECT_GT(findObject("Suspect").position().z, standing + 20);
  EXPECT_NEAR(findObject("Suspect").position().x, 0, 0.05f);
}

TEST_F(FleeingSuspectTest, StopsBehindCarsOnBothWaysAndGoesOnOnceOneLeaves) {
  drive(4);
  Vec3 at = findObject("Suspect").position();
  stand("InLane", at + Vec3{0, 0, 30});
  stand("Beside", at + Vec3{-FleeingSuspect::kPassOffset, 0, 30});
  drive(5);
  // Closed up behind, a few metres short of the car in its lane, and crawling at the most.
  Vec3 held = findObject("Suspect").position();
  EXPECT_LT(car().speed, 1);
  EXPECT_GT(held.z, at.z + 30 - 15);
  EXPECT_NEAR(held.x, 0, 0.05f);
  stand("Beside", {20, 0, -500});
  drive(4);
  EXPECT_FALSE(car().blocked);
  EXPECT_GT(findObject("Suspect").position().z, at.z + 40);
}

}  // namespace
}  // namespace dv::missions
