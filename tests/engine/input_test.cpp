// Keyboard and controller bindings as they reach the virtual inputs the on-screen controls use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/bindings.h"

namespace dv::engine {
namespace {

// Feeds key and stick names through an InputBinder and checks what comes out as virtual input
// values, then checks the BindingTable on its own. The binder joins the two: it looks a source up
// in the table and writes the sum of what is held into the VirtualInput. A rebind changes only the
// table, so the binder has to be told to follow it before held keys count differently. The last
// test needs no binder, since captures and menu keys are kept by the table alone.
TEST(InputBindings, KeysAndSticksAddUpIntoTheVirtualInputs) {
  VirtualInput input;
  BindingTable table;
  InputBinder binder(input, table);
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
  // A and D are still down and add up to 0, so a value other than 0 here could only come from the
  // stick.
  EXPECT_EQ(input.value("steer"), 0) << "inside the dead zone";
  binder.axis("Pad LeftX", -0.8f);
  // The three sources add up: 1 for D, -1 for A and -0.8 for the stick give -0.8.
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
  // No bound source for throttle is held, so a binder that rewrote every input on each key event
  // would put 0 over the 0.4.
  EXPECT_FLOAT_EQ(input.value("throttle"), 0.4f) << "untouched inputs keep what others set";

  // A, D and the stick at -0.8 are all still held at this point, so the call has to clear axes as
  // well as keys.
  binder.releaseAll();
  EXPECT_EQ(input.value("steer"), 0);
  EXPECT_EQ(input.value("stickX"), 0);
}

// Returns the first row matching both texts, or rows().size() when there is none. Callers index
// rows() with the result, so the pair they ask for has to exist.
std::size_t rowOf(const BindingTable& t, std::string_view input, std::string_view source) {
  for (std::size_t i = 0; i < t.rows().size(); ++i)
    if (t.rows()[i].input == input && t.rows()[i].source == source) return i;
  return t.rows().size();
}

TEST(InputBindings, ARebindSwapsWithinItsGroupAndAHeldKeyLetsGo) {
  VirtualInput input;
  BindingTable table;
  InputBinder binder(input, table);
  // Row numbers stay good throughout the test: a rebind changes a row's source in place and does
  // not reorder the rows.
  std::size_t throttle = rowOf(table, "throttle", "W");
  std::size_t brake = rowOf(table, "brake", "S");
  binder.key("W", true);
  EXPECT_EQ(input.value("throttle"), 1);

  EXPECT_EQ(table.rebind(throttle, "I"), std::nullopt) << "a free key";
  binder.follow();
  EXPECT_EQ(input.value("throttle"), 0) << "W held no longer drives";
  EXPECT_EQ(input.value("stickY"), 1) << "and still walks: the officer's W is his own";
  binder.key("W", false);
  binder.key("I", true);
  EXPECT_EQ(input.value("throttle"), 1);
  binder.key("I", false);

  EXPECT_EQ(table.rebind(throttle, "S"), brake) << "brake's key: the two swap";
  EXPECT_EQ(table.rows()[brake].source, "I");
  EXPECT_EQ(table.rows()[rowOf(table, "stickY", "S")].input, "stickY") << "walking back keeps S";

  std::size_t handbrakePad = rowOf(table, "handbrake", "Pad A");
  EXPECT_EQ(table.rebind(handbrakePad, "K"), std::nullopt);
  EXPECT_EQ(table.rows()[handbrakePad].source, "Pad A") << "a key for a pad row changes nothing";
  EXPECT_EQ(table.rebind(rowOf(table, "steer", "Pad LeftX"), "Pad X"), std::nullopt);
  EXPECT_EQ(table.rows()[rowOf(table, "steer", "Pad LeftX")].source, "Pad LeftX") << "sticks stay";
  table.rebind(handbrakePad, "Pad X");
  EXPECT_EQ(table.rows()[handbrakePad].source, "Pad X");

  // An on-screen button keyed in content swaps with a row of either group; the gas pedal keyed
  // W follows the accelerator and gets no row of its own.
  table.addButton("1", "UI/Siren1");
  table.addButton("W", "UI/Gas");
  std::size_t siren = rowOf(table, "", "1");
  // Proves two things at once: the siren's row is the last one, and the button keyed W added none.
  // Had the lookup failed, siren would equal size() and the check would fail too.
  EXPECT_EQ(table.rows().size(), siren + 1);
  EXPECT_EQ(table.rebind(rowOf(table, "jump", "Space"), "1"), siren);
  EXPECT_EQ(table.rows()[siren].source, "Space");
  EXPECT_EQ(table.pressedBy("1"), "Space");
  EXPECT_EQ(table.pressedBy("W"), "S") << "the pedal keyed W is pressed by the accelerator's key";
  EXPECT_EQ(table.uiKeysOf("S"), (std::vector<std::string>{"W"}));

  table.reset();
  EXPECT_EQ(table.rows()[throttle].source, "W");
  EXPECT_EQ(table.rows()[handbrakePad].source, "Pad A");
}

TEST(InputBindings, ACaptureTakesTheNextPressOnlyAndEscapeCancels) {
  BindingTable table;
  EXPECT_FALSE(table.offer("K")) << "no capture waiting";
  table.capture();
  EXPECT_TRUE(table.offer("K"));
  EXPECT_FALSE(table.offer("L")) << "one press only";
  EXPECT_EQ(table.takeCaptured(), "K");
  EXPECT_EQ(table.takeCaptured(), "");
  table.capture();
  EXPECT_TRUE(table.offer("Escape"));
  // Escape is consumed like any other press and ends the wait, but it leaves nothing to take.
  EXPECT_FALSE(table.capturing());
  EXPECT_EQ(table.takeCaptured(), "");

  // A menu holds its keys only in the frames it says so.
  EXPECT_FALSE(table.offerMenu("Down", true));
  table.holdMenu();
  EXPECT_TRUE(table.offerMenu("Down", true));
  EXPECT_TRUE(table.offerMenu("Down", false));
  EXPECT_FALSE(table.offerMenu("W", true)) << "not a menu key";
  // The release was claimed as well, yet only the press is listed.
  EXPECT_EQ(table.takeMenuKeys(), (std::vector<std::string>{"Down"}));
  table.beginFrame();
  EXPECT_FALSE(table.offerMenu("Down", true));
}

}  // namespace
}  // namespace dv::engine
