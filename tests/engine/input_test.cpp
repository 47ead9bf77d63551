// Keyboard and controller bindings as they reach the virtual inputs the on-screen controls use.
#include <gtest/gtest.h>

#include "engine/input/bindings.h"

namespace dv::engine {
namespace {

TEST(InputBindings, KeysAndSticksAddUpIntoTheVirtualInputs) {
  VirtualInput input;
  InputBinder binder(input);
  EXPECT_TRUE(binder.key("W", true));
  EXPECT_TRUE(binder.key("D", true));
  EXPECT_EQ(input.value("throttle"), 1);
  EXPECT_EQ(input.value("steer"), 1);
  EXPECT_EQ(input.value("stickX"), 1) << "the same keys walk the officer";
  binder.key("A", true);
  EXPECT_EQ(input.value("steer"), 0) << "left and right held cancel out";
  binder.key("Up", true);
  EXPECT_EQ(input.value("throttle"), 1) << "two keys for one input still give full travel";
  binder.key("W", false);
  binder.key("Up", false);
  EXPECT_EQ(input.value("throttle"), 0);

  binder.axis("Pad LeftX", 0.1f);
  EXPECT_EQ(input.value("steer"), 0) << "inside the dead zone";
  binder.axis("Pad LeftX", -0.8f);
  EXPECT_FLOAT_EQ(input.value("steer"), -0.8f + 0) << "with A and D both still held";

  // The car and the officer share keys: each reads only its own inputs.
  binder.key("Space", true);
  EXPECT_EQ(input.value("handbrake"), 1);
  EXPECT_EQ(input.value("jump"), 1);
  binder.key("Space", false);
  binder.key("Right", true);
  EXPECT_EQ(input.value("lookX"), 1) << "the arrows turn the officer's camera";
  binder.key("Right", false);

  input.set("throttle", 0.4f);  // a touch pedal, or the console
  binder.key("F5", true);
  EXPECT_FALSE(binder.key("F5", true)) << "an unbound key";
  EXPECT_FLOAT_EQ(input.value("throttle"), 0.4f) << "untouched inputs keep what others set";

  binder.releaseAll();
  EXPECT_EQ(input.value("steer"), 0);
  EXPECT_EQ(input.value("stickX"), 0);
}

}  // namespace
}  // namespace dv::engine
