// The world's vector and rotation helpers, in the game's left-handed frame.
#include <gtest/gtest.h>

#include "platform/math.h"

namespace dv {
namespace {

TEST(MathTest, EulerComposesZThenXThenY) {
  // A positive turn about +y takes +z towards +x; about +x it takes +z down.
  EXPECT_TRUE(approxEqual(Quat::euler({0, 90, 0}) * Vec3::forward(), Vec3{1, 0, 0}));
  EXPECT_TRUE(approxEqual(Quat::euler({90, 0, 0}) * Vec3::forward(), Vec3{0, -1, 0}));
  EXPECT_TRUE(approxEqual(Quat::euler({0, 0, 90}) * Vec3::right(), Vec3{0, 1, 0}));
  Quat q = Quat::euler({30, 45, 60});
  Quat manual = Quat::axisAngle(Vec3::up(), 45) * Quat::axisAngle(Vec3::right(), 30) *
                Quat::axisAngle(Vec3::forward(), 60);
  EXPECT_TRUE(approxEqual(q, manual));
}

TEST(MathTest, EulerAnglesRoundTrip) {
  for (Vec3 e :
       {Vec3{0, 0, 0}, Vec3{10, 20, 30}, Vec3{350, 180, 5}, Vec3{80, 270, 300}, Vec3{0, 359, 0}}) {
    SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
    Quat q = Quat::euler(e);
    Vec3 back = q.eulerAngles();
    EXPECT_TRUE(approxEqual(Quat::euler(back), q));
    for (float c : {back.x, back.y, back.z}) {
      EXPECT_GE(c, 0.0f);
      EXPECT_LT(c, 360.0f);
    }
  }
  // Straight down keeps the heading.
  EXPECT_TRUE(
      approxEqual(Quat::euler(Quat::euler({90, 30, 0}).eulerAngles()), Quat::euler({90, 30, 0})));
}

TEST(MathTest, LookRotation) {
  struct Case {
    Vec3 forward, up;
  };
  for (Case c :
       {Case{{1, 0, 0}, {0, 1, 0}}, Case{{0, 0, -1}, {0, 1, 0}}, Case{{1, 1, 1}, {0, 1, 0}},
        Case{{0, 1, 0}, {0, 1, 0}}, Case{{0, -3, 0}, {0, 1, 0}}}) {
    Quat q = lookRotation(c.forward, c.up);
    EXPECT_TRUE(approxEqual(q * Vec3::forward(), c.forward.normalized()));
    EXPECT_GE(dot(q * Vec3::up(), c.up), -1e-5f);  // up stays on the side asked for
  }
  EXPECT_EQ(lookRotation(Vec3::zero()), Quat::identity());
}

TEST(MathTest, NlerpTakesTheShorterArc) {
  Quat a = Quat::euler({0, 10, 0});
  Quat b = Quat::euler({0, 350, 0});
  Quat negB{-b.x, -b.y, -b.z, -b.w};  // the same rotation, other sign
  for (Quat target : {b, negB}) {
    Quat mid = nlerp(a, target, 0.5f);
    EXPECT_TRUE(approxEqual(mid, Quat::identity()));
  }
  EXPECT_TRUE(approxEqual(nlerp(a, b, 2.0f), b));  // t is clamped
}

TEST(MathTest, ScalarAndVectorHelpers) {
  EXPECT_EQ(moveTowards({0, 0, 0}, {10, 0, 0}, 3), (Vec3{3, 0, 0}));
  EXPECT_EQ(moveTowards({0, 0, 0}, {1, 0, 0}, 3), (Vec3{1, 0, 0}));  // never past the target
  EXPECT_EQ(moveTowards({1, 1, 1}, {1, 1, 1}, 0), (Vec3{1, 1, 1}));
  EXPECT_FLOAT_EQ(inverseLerp(10, 20, 15), 0.5f);
  EXPECT_FLOAT_EQ(inverseLerp(10, 20, 30), 1.0f);
  EXPECT_FLOAT_EQ(inverseLerp(10, 20, 0), 0.0f);
  EXPECT_FLOAT_EQ(inverseLerp(5, 5, 5), 0.0f);
  EXPECT_FLOAT_EQ(clamp(7, 0, 5), 5.0f);
  EXPECT_TRUE(approxEqual(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(approxEqual(1.0f, 1.01f));
}

}  // namespace
}  // namespace dv
