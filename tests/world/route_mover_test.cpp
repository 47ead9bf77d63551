// The shared route motion: reach, wrap, move never past the point, level turn.
#include <gtest/gtest.h>

#include "world/route_mover.h"

namespace dv::world {
namespace {

constexpr RouteConstants kCar{1.5f, 3.0f};
constexpr float kDt = 1.0f / 60.0f;

TEST(RouteMoverTest, SpeedStepOvershootsOnceThenClamps) {
  struct Case {
    float speed, maxSpeed, expected;
  };
  const Case cases[] = {
      {0, 20, 2 * kDt},                // from rest
      {19.99f, 20, 19.99f + 2 * kDt},  // may pass the top speed by one step
      {20.01f, 20, 20},                // and is set back the next frame
      {20, 8, 8},                      // a lowered top speed holds at once
      {5, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(accelerate(c.speed, c.maxSpeed, 2, kDt), c.expected) << c.speed;
}

TEST(RouteMoverTest, PassesOnePointPerFrameAndWraps) {
  struct Case {
    Vec3 position;
    int current, count, expected;
  };
  const Vec3 target{10, 0, 0};
  const Case cases[] = {
      {{0, 0, 0}, 1, 3, 1},      // far: keeps its point
      {{9, 0, 0}, 1, 3, 2},      // within 1.5 m: the next one
      {{10, 1.4f, 0}, 2, 3, 0},  // the last wraps to the first; height counts
      {{10, 1.5f, 0}, 2, 3, 2},  // exactly at the radius is not within it
      {{9, 0, 0}, 7, 3, 1},      // an index beyond the route starts again at 0
  };
  for (const Case& c : cases)
    EXPECT_EQ(passReachedPoint(c.position, target, c.current, c.count, 1.5f), c.expected)
        << c.current;
}

TEST(RouteMoverTest, MovesAtMostTheStepAndStopsOnThePoint) {
  const Vec3 route[] = {{0, 0, 10}, {0, 5, 10.5f}};
  RoutePose pose{{0, 0, 0}, Quat::identity()};
  int current = followRoute(pose, route, 2, 0, 6, kCar, 1);
  EXPECT_EQ(current, 0);
  EXPECT_TRUE(approxEqual(pose.position, {0, 0, 6}));
  current = followRoute(pose, route, 2, current, 100, kCar, 1);
  EXPECT_TRUE(approxEqual(pose.position, {0, 0, 10}));  // never beyond the point
  current = followRoute(pose, route, 2, current, 1, kCar, 1);
  EXPECT_EQ(current, 1);  // reached: on to a point above, climbing straight
  EXPECT_GT(pose.position.y, 0.5f);
}

TEST(RouteMoverTest, TurnsLevelByTheFrameFactor) {
  // A point up and to the right: the target rotation has no pitch.
  const Vec3 route[] = {{10, 10, 0}};
  RoutePose pose{{0, 0, 0}, Quat::identity()};
  followRoute(pose, route, 1, 0, 0, kCar, 1);  // factor 3 clamps to 1: faces it at once
  EXPECT_TRUE(approxEqual(pose.rotation, Quat::axisAngle(Vec3::up(), 90)));
  pose.rotation = Quat::identity();
  followRoute(pose, route, 1, 0, 0, kCar, kDt);  // 0.05 of the way
  EXPECT_TRUE(
      approxEqual(pose.rotation, nlerp(Quat::identity(), Quat::axisAngle(Vec3::up(), 90), 0.05f)));
}

TEST(RouteMoverTest, StandingOnTheOnlyPointTurnsToTheIdentity) {
  const Vec3 route[] = {{3, 0, 3}};
  RoutePose pose{{3, 0, 3}, Quat::axisAngle(Vec3::up(), 90)};
  followRoute(pose, route, 1, 0, 5, kCar, 1);
  EXPECT_TRUE(approxEqual(pose.position, {3, 0, 3}));
  EXPECT_TRUE(approxEqual(pose.rotation, Quat::identity()));
}

TEST(RouteMoverTest, AnEmptyRouteLeavesThePose) {
  RoutePose pose{{1, 2, 3}, Quat::axisAngle(Vec3::up(), 30)};
  EXPECT_EQ(followRoute(pose, nullptr, 0, 0, 5, kCar, 1), 0);
  EXPECT_TRUE(approxEqual(pose.position, {1, 2, 3}));
}

}  // namespace
}  // namespace dv::world
